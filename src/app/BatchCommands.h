// What the command line asks of the program before any terminal is opened.
#pragma once

#include <optional>

#include "files/ReturnFileActions.h"
#include "system/Clock.h"

namespace tax1989 {

// Runs what needs no terminal: the batch commands, --help, --version, a
// wrong command line, and the reading of the FILE to open. The exit status
// when the program ends here; nothing when the full-screen program is to
// run, `opening` then holding the return it starts with, if any. The clock
// dates the printed pages.
std::optional<int> RunWithoutTerminal(int argc, char* argv[], Clock& clock, std::optional<LoadedReturn>& opening);

}  // namespace tax1989
