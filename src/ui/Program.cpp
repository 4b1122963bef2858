// Start-up and the program's single loop: the main menu entered again and again.
#include "ui/Program.h"

#include "ui/MainMenu.h"

namespace tax1989 {

namespace {

constexpr std::string_view SingleDisplayMessage = "SORRY NO GRAPHICS BOARDS, THEREFORE NO HELP SCREENS";
constexpr std::string_view ColourQuestion = "YES, FOR COLOR MONITOR";

bool ChoosesColour(const std::string& answer) {
    return answer == "Y" || answer == "YES" || answer == "y" || answer == "yes";
}

void StartUp(ProgramState& state) {
    Console& console = state.console;
    console.clearScreen();
    state.helpDisabled = false;
    console.hideKeyLabels();
    if (console.showPages(NormalPage, NormalPage)) {
        console.clearScreen();
    } else {
        state.helpDisabled = true;
        console.writeAt(14, 5, SingleDisplayMessage);
        console.placeCursor(15, 35);
    }
    state.colours = ColourSet;
    if (!ChoosesColour(console.askText(ColourQuestion))) state.colours = MonochromeSet;
    console.setColours(state.colours.NormalText);
    console.clearScreen();
    if (state.attachments.titleScreenStep) state.attachments.titleScreenStep();
    console.clearScreen();
}

}  // namespace

int runProgram(ProgramState& state) {
    try {
        StartUp(state);
        for (;;) MainMenu(state);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

}  // namespace tax1989
