// The settings file's lines read into settings, and the start-up's look from them, the options and NO_COLOR.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/CommandLine.h"
#include "ui/RunProgram.h"
#include "ui/Themes.h"

namespace tax1989 {

// What the settings file sets; a key it does not set is left to the default.
struct Settings {
    std::optional<ColourChoice> colour;  // colour = yes | no | ask
    std::optional<Theme> theme;  // theme = classic | contrast | light
    std::optional<bool> blink;  // blink = yes | no
    std::optional<bool> mouse;  // mouse = yes | no
};

struct SettingsReading {
    Settings settings;
    // One for each line that sets nothing: its number and what is wrong.
    std::vector<std::string> problems;
};

// Lines "key = value", blanks around either ignored, the value in any case;
// empty lines and lines starting with '#' say nothing. A later line for a
// key wins over an earlier one.
SettingsReading ReadSettings(std::string_view text);

// How the full-screen program starts: the colour question's answer, the
// look and the mouse, from the options first, then the settings, then
// NO_COLOR (null when unset): a monochrome screen chosen by NO_COLOR marks
// its selection in reverse video, not by blinking.
struct Start {
    ColourChoice colours = ColourChoice::Ask;
    Look look = {};
    bool mouse = true;
};
Start StartOf(const CommandLine& line, const Settings& settings, const char* noColour);

}  // namespace tax1989
