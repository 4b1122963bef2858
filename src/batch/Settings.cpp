// The settings file's lines read into settings, and the start-up's look from them, the options and NO_COLOR.
#include "batch/Settings.h"

#include <array>

#include "model/AsciiCase.h"

namespace tax1989 {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

std::optional<bool> YesOrNo(std::string_view value) {
    if (value == "yes") return true;
    if (value == "no") return false;
    return std::nullopt;
}

// One line's setting put into the settings: empty, or what is wrong.
std::string Take(std::string_view key, std::string_view typed, Settings& settings) {
    const std::string value = Lower(typed);
    const std::string bad = "bad value for " + std::string(key) + ": \"" + std::string(typed) + "\" (";
    if (key == "colour" || key == "color") {
        if (value == "ask")
            settings.colour = ColourChoice::Ask;
        else if (const auto yes = YesOrNo(value))
            settings.colour = *yes ? ColourChoice::Colour : ColourChoice::Monochrome;
        else
            return bad + "yes, no or ask)";
    } else if (key == "theme") {
        const auto theme = ThemeNamed(value);
        if (!theme) return bad + "classic, contrast or light)";
        settings.theme = *theme;
    } else if (key == "blink" || key == "mouse") {
        const auto yes = YesOrNo(value);
        if (!yes) return bad + "yes or no)";
        (key == "blink" ? settings.blink : settings.mouse) = *yes;
    } else {
        return "unknown key: \"" + std::string(key) + "\"";
    }
    return {};
}

}  // namespace

SettingsReading ReadSettings(std::string_view text) {
    SettingsReading reading;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        ++number;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        const std::string problem =
            equals == std::string_view::npos
                ? "not \"key = value\""
                : Take(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), reading.settings);
        if (!problem.empty()) reading.problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return reading;
}

Start StartOf(const CommandLine& line, const Settings& settings, const char* noColour) {
    Start start;
    const bool noColourSet = noColour != nullptr && *noColour != '\0';
    bool byNoColour = false;
    if (line.colours == ColourOption::Colour)
        start.colours = ColourChoice::Colour;
    else if (line.colours == ColourOption::Monochrome)
        start.colours = ColourChoice::Monochrome;
    else if (settings.colour)
        start.colours = *settings.colour;
    else if (noColourSet) {
        start.colours = ColourChoice::Monochrome;
        byNoColour = true;
    }
    start.look.theme = line.theme ? *line.theme : settings.theme.value_or(Theme::Classic);
    start.look.blink = !line.noBlink && settings.blink.value_or(!byNoColour);
    start.mouse = line.mouse && settings.mouse.value_or(true);
    return start;
}

}  // namespace tax1989
