// Leaving the program: the confirmation, then a plain screen and exit status 0.
#include "session/LeaveProgram.h"

#include <string_view>

#include "session/Confirmation.h"
#include "ui/ProgramExit.h"

namespace tax1989 {

namespace {

constexpr std::string_view LeaveQuestion = "YES, if you saved your files";

}  // namespace

void leaveProgram(Screen& screen) {
    if (!ConfirmedWithYes(screen, LeaveQuestion)) return;
    // Nothing records whether the return was saved: the answer alone decides.
    Console& console = screen.console;
    console.setColours(screen.colours.ExitText);
    console.clearScreen();
    console.present();
    throw ProgramExit{0};
}

}  // namespace tax1989
