// What the command line asks of the program before any terminal is opened.
#pragma once

#include <optional>

#include "batch/CommandLine.h"
#include "batch/Settings.h"
#include "files/ReturnFileActions.h"
#include "system/Clock.h"
#include "ui/RunProgram.h"

namespace tax1989 {

// What a command may use besides its line: the clock that dates the printed
// pages, and the return the full-screen program starts with.
struct BatchCall {
    Clock& clock;
    std::optional<LoadedReturn>& opening;
};

// Runs what needs no terminal: the batch commands, --help, --version, a
// wrong command line, and the reading of the FILE to open. The exit status
// when the program ends here; nothing when the full-screen program is to
// run, `opening` then holding the return it starts with, if any, and
// `start` how it starts: from the options, the settings file (each line it
// cannot use named on standard error and ignored; unread with
// --no-settings) and NO_COLOR.
std::optional<int> RunWithoutTerminal(const CommandLine& line, Clock& clock, std::optional<LoadedReturn>& opening,
                                      Start& start);

// The colour question answered by an option, or by NO_COLOR (the value of
// the variable, null when unset) set and not empty; asked otherwise.
ColourChoice StartingColours(ColourOption option, const char* noColour);

}  // namespace tax1989
