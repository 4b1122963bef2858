// The end of the run, raised by the leaving dialog.
#pragma once

namespace tax1989 {

// Raised by the leaving dialog to end the program with the given status.
struct ProgramExit {
    int status = 0;
};

}  // namespace tax1989
