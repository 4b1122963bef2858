// Leaving the program: the confirmation, then a plain screen and exit status 0.
#include "session/LeaveProgram.h"

#include <string_view>

#include "session/Confirmation.h"
#include "ui/ProgramExit.h"

namespace tax1989 {

namespace {

constexpr std::string_view LeaveQuestion = "YES, if you saved your files";

}  // namespace

void leaveProgram(Screen& screen, bool unsaved) {
    // The warning only informs: the answer alone decides.
    if (!ConfirmedWithYes(screen, LeaveQuestion, unsaved)) return;
    Console& console = screen.console;
    console.setColours(screen.colours.ExitText);
    console.clearScreen();
    console.present();
    throw ProgramExit{0};
}

}  // namespace tax1989
