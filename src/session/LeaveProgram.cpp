// Leaving the program: the confirmation, then a plain screen and exit status 0.
#include "session/LeaveProgram.h"

#include <string_view>

#include "session/Confirmation.h"

namespace tax1989 {

namespace {

constexpr std::string_view LeaveQuestion = "YES, if you saved your files";

}  // namespace

void leaveProgram(ProgramState& state) {
    if (!ConfirmedWithYes(state, LeaveQuestion)) return;
    // Nothing records whether the return was saved: the answer alone decides.
    Console& console = state.console;
    console.setColours(state.colours.ExitText);
    console.clearScreen();
    console.present();
    throw ProgramExit{0};
}

}  // namespace tax1989
