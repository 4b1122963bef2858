// The screen as the program draws on it: the console and the colours chosen at start-up.
#pragma once

#include "ui/Colours.h"
#include "ui/Console.h"
#include "ui/Terminal.h"

namespace tax1989 {

struct Screen {
    explicit Screen(Terminal& terminal, int pageCount = 4) : console(terminal, pageCount) {}

    Console console;
    ColourScheme colours = ColourSet;
    // A display without pages has no room for the help screens.
    bool helpDisabled = false;
};

}  // namespace tax1989
