// The user's settings file: where it stands, and its text.
#include "system/SettingsFile.h"

#include <filesystem>
#include <string_view>

#include "system/ActionFailure.h"
#include "system/PlainFiles.h"
#include "system/StandardStreams.h"

namespace tax1989 {

namespace {

constexpr std::string_view Place = "tax1989/settings";

// A variable's value as a path: empty when unset, empty or relative (a
// relative XDG_CONFIG_HOME is to be ignored, as the base directories say).
std::filesystem::path AbsoluteValue(const char* name) {
    const char* value = EnvironmentValue(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::string SettingsFilePath() {
    if (std::filesystem::path config = AbsoluteValue("XDG_CONFIG_HOME"); !config.empty())
        return (config / Place).string();
    if (std::filesystem::path home = AbsoluteValue("HOME"); !home.empty()) return (home / ".config" / Place).string();
    return {};
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
    PlainFileReader reader(path);
    std::string text;
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next()) text += piece;
    return text;
}

}  // namespace tax1989
