// The leaving dialog behind "RETURN TO DOS" and "END".
#pragma once

#include "ui/Screen.h"

namespace tax1989 {

// Asks "YES, if you saved your files", warning first when the return is
// `unsaved`; on "yes" in any case clears the screen in ExitText colours and
// ends the program with status 0 (raises ProgramExit). Any other answer
// returns with nothing changed.
void leaveProgram(Screen& screen, bool unsaved = false);

}  // namespace tax1989
