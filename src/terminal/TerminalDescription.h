// What the terminal's terminfo description tells: colours, erase behaviour and key strings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

struct TerminalDescription {
    int colours = 8;
    // Erasing a line, the screen or characters fills with the current
    // background: terminfo's bce, on a terminal that also erases characters.
    bool backgroundColourErase = true;
    // The terminal reports the mouse: terminfo's kmous.
    bool mouse = false;
    // The terminal can place the cursor (terminfo's cup): without it there is
    // no full screen to show.
    bool cursorAddressing = true;
    // The terminal's own strings for the keys the program knows.
    std::vector<std::pair<std::string, KeyText>> keyStrings;
};

// Reads the description named by TERM. An unknown or missing TERM gives the
// defaults: 8 colours, erase in the background colour, cursor addressing,
// and no extra keys (the decoder knows the xterm forms anyway).
TerminalDescription DescribeTerminal(int output);

}  // namespace tax1989
