// Leaving the program: the confirmation, then a plain screen and exit status 0.
#include "session/LeaveProgram.h"

#include <string_view>

#include "session/Confirmation.h"

namespace tax1989 {

namespace {

constexpr std::string_view LeaveQuestion = "YES, if you saved your files";

}  // namespace

void leaveProgram(ProgramState& state, bool unsaved) {
    // The warning only informs: the answer alone decides.
    if (!ConfirmedWithYes(state, LeaveQuestion, unsaved)) return;
    Console& console = state.console;
    console.setColours(state.colours.ExitText);
    console.clearScreen();
    console.present();
    throw ProgramExit{0};
}

}  // namespace tax1989
