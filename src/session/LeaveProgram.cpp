// Leaving the program: the confirmation, then a plain screen and exit status 0.
#include "session/LeaveProgram.h"

#include <string>
#include <string_view>

namespace tax1989 {

namespace {

constexpr std::string_view LeaveQuestion = "YES, if you saved your files";
// Compared case for case; the answer line has already dropped surrounding blanks.
constexpr std::string_view LeaveAnswer = "YES";

}  // namespace

void leaveProgram(ProgramState& state) {
    Console& console = state.console;
    console.setColours(state.colours.ActionText);
    console.clearScreen();
    console.placeCursor(12, 40);
    if (console.askText(LeaveQuestion) != LeaveAnswer) return;
    // Nothing records whether the return was saved: the answer alone decides.
    console.setColours(state.colours.ExitText);
    console.clearScreen();
    console.present();
    throw ProgramExit{0};
}

}  // namespace tax1989
