// Start-up and the program's single loop: the main menu entered again and again.
#include "ui/RunProgram.h"

#include "ui/MainMenu.h"
#include "ui/Program.h"

namespace tax1989 {

namespace {

constexpr std::string_view SingleDisplayMessage = "SORRY NO GRAPHICS BOARDS, THEREFORE NO HELP SCREENS";
constexpr std::string_view ColourQuestion = "YES, FOR COLOR MONITOR";

bool ChoosesColour(const std::string& answer) {
    return answer == "Y" || answer == "YES" || answer == "y" || answer == "yes";
}

void StartUp(ProgramState& state, ColourChoice colours, const Look& look) {
    Screen& screen = state.screen;
    Console& console = screen.console;
    console.clearScreen();
    screen.helpDisabled = false;
    if (console.showPages(NormalPage, NormalPage)) {
        console.clearScreen();
    } else {
        screen.helpDisabled = true;
        console.writeAt(14, 5, SingleDisplayMessage);
        console.placeCursor(15, 35);
    }
    screen.colours = ColourSet;
    const bool colour =
        colours == ColourChoice::Ask ? ChoosesColour(console.askText(ColourQuestion)) : colours == ColourChoice::Colour;
    screen.colours = SchemeOf(look, colour);
    console.setColours(screen.colours.NormalText);
    console.clearScreen();
    if (state.attachments.titleScreenStep) state.attachments.titleScreenStep();
    console.clearScreen();
}

}  // namespace

int runProgram(ProgramState& state, ColourChoice colours, const Look& look) {
    try {
        StartUp(state, colours, look);
        for (;;) MainMenu(state);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

}  // namespace tax1989
