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

void StartUp(ProgramState& state) {
    Screen& screen = state.screen;
    Console& console = screen.console;
    DataItemReader reader;
    SkipKeyNames(reader);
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
    if (!ChoosesColour(console.askText(ColourQuestion))) screen.colours = MonochromeSet;
    console.setColours(screen.colours.NormalText);
    console.clearScreen();
    if (state.attachments.titleScreenStep) state.attachments.titleScreenStep();
    console.clearScreen();
    // The tables load only now, after the title screens.
    LoadTables(state, reader);
}

}  // namespace

void SkipKeyNames(DataItemReader& reader) {
    for (int name = 0; name < 7; ++name) reader.nextText();
}

void LoadTables(FixedTables& tables, const std::vector<std::function<void(DataItemReader&)>>& tableLoaders,
                DataItemReader& reader) {
    LoadMenuItems(reader, tables.menuItems);
    LoadKeyCodes(reader, tables.keyCodes);
    LoadLineCatalogue(reader, tables.catalogue);
    for (const auto& loader : tableLoaders) loader(reader);
}

void LoadTables(ProgramState& state, DataItemReader& reader) {
    LoadTables(state.tables, state.attachments.tableLoaders, reader);
}

int runProgram(ProgramState& state) {
    try {
        StartUp(state);
        for (;;) MainMenu(state);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

}  // namespace tax1989
