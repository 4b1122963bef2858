// Start-up and the program's single loop: the main menu entered again and again.
#include "ui/Program.h"

#include "ui/MainMenu.h"

namespace tax1989 {

namespace {

constexpr std::string_view SingleDisplayMessage = "SORRY NO GRAPHICS BOARDS, THEREFORE NO HELP SCREENS";
constexpr std::string_view ColourQuestion = "YES, FOR COLOR MONITOR";

// The comparison is exact: "Yes", " y" or an empty answer matches none of the four spellings and
// so means monochrome.
bool ChoosesColour(const std::string& answer) {
    return answer == "Y" || answer == "YES" || answer == "y" || answer == "yes";
}

void StartUp(ProgramState& state, ColourChoice colours) {
    Console& console = state.console;
    console.clearScreen();
    state.helpDisabled = false;
    console.hideKeyLabels();
    // The result decides whether help is available: when the pages cannot be shown, helpDisabled
    // stays true for whatever runs after start-up.
    if (console.showPages(NormalPage, NormalPage)) {
        console.clearScreen();
    } else {
        state.helpDisabled = true;
        console.writeAt(14, 5, SingleDisplayMessage);
        console.placeCursor(15, 35);
    }
    state.colours = ColourSet;
    // The question is put only for Ask; with a choice given in advance, askText is never called
    // and no key is awaited here.
    const bool colour =
        colours == ColourChoice::Ask ? ChoosesColour(console.askText(ColourQuestion)) : colours == ColourChoice::Colour;
    if (!colour) state.colours = MonochromeSet;
    console.setColours(state.colours.NormalText);
    console.clearScreen();
    // Calling an empty std::function would throw, so the slot is tested first.
    if (state.attachments.titleScreenStep) state.attachments.titleScreenStep();
    console.clearScreen();
}

}  // namespace

int runProgram(ProgramState& state, ColourChoice colours) {
    try {
        StartUp(state, colours);
        // The loop has no condition of its own: only an exception leaves it, and any type other
        // than ProgramExit passes on to the caller.
        for (;;) MainMenu(state);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

}  // namespace tax1989
