// The user's settings file: where it stands, and its text.
#pragma once

#include <optional>
#include <string>

namespace tax1989 {

// $XDG_CONFIG_HOME/tax1989/settings, or ~/.config/tax1989/settings when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when HOME
// gives no place either.
std::string SettingsFilePath();

// The file's text; nothing when there is no such file. ActionFailure, with
// the system's words, when it is there but cannot be read.
std::optional<std::string> ReadSettingsFile(const std::string& path);

}  // namespace tax1989
