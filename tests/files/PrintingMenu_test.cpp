// Printing from the main menu: items T and V as the assembled program runs them, and the failure screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Assembly.h"
#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "model/LineNames.h"
#include "ui/MainMenu.h"

namespace tax1989 {
namespace {

using testing::CellsText;

// The assembled program, entering the menu until the scripted keys run out.
struct MenuPrintingProgram : testing::PrintingProgram {
    MenuPrintingProgram() { AttachEverything(state); }

    void runMenu() {
        try {
            for (;;) MainMenu(state);
        } catch (const ScriptEnded&) {}
    }
    const Page& screen() const { return state.screen.console.page(state.screen.console.activePage()); }
};

TEST(PrintingFromTheMenu, TRecalculatesAndPrintsTheWorkedReturn) {
    MenuPrintingProgram program;
    LineValues& v = program.state.taxReturn.values;
    // Only the typed lines of the worked return: the recalculation that the
    // printout runs first fills the rest.
    v[Form1040::FilingStatusCode] = 1;
    v[Form1040::ExemptionCount] = 1;
    v[Form1040::Line7] = 21500;
    v[Form1040::Line56] = 2800;
    v[ScheduleB::Line2] = 312.45;
    program.state.taxReturn.currentFileName = "SMITH.TAX";
    program.terminal.type("T");
    program.runMenu();
    testing::ExpectMatchesGolden(program.printer.bytes, "printed_return.prn");
    EXPECT_EQ(CellsText(program.screen(), 6, 10, 11), "1 OF 2 1040") << "back at the menu";
}

TEST(PrintingFromTheMenu, VPrintsTheVariableList) {
    MenuPrintingProgram program;
    program.terminal.type("V");
    program.runMenu();
    testing::ExpectMatchesGolden(program.printer.bytes, "variable_list.prn");
    EXPECT_EQ(CellsText(program.screen(), 6, 10, 11), "1 OF 2 1040") << "back at the menu";
}

TEST(PrintingFromTheMenu, PrinterNotReadyShowsTheFailureScreenEveryTime) {
    struct Case {
        std::string name;
        char key;
        bool failOnOpen;
        long failAfterBytes;
    };
    const Case cases[] = {
        {.name = "printed return, printer off", .key = 'T', .failOnOpen = true, .failAfterBytes = -1},
        {.name = "printed return, fails on page 2", .key = 'T', .failOnOpen = false, .failAfterBytes = 3000},
        {.name = "variable list, printer off", .key = 'V', .failOnOpen = true, .failAfterBytes = -1},
        {.name = "variable list, fails part-way", .key = 'V', .failOnOpen = false, .failAfterBytes = 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuPrintingProgram program;
        program.printer.failOnOpen = c.failOnOpen;
        program.printer.failAfterBytes = c.failAfterBytes;
        // The failure screen as it stands when its Enter has been read,
        // before the menu comes back over it.
        std::vector<std::vector<std::string>> failureScreens;
        const auto recover = program.state.attachments.failureHandler;
        program.state.attachments.failureHandler = [&](const std::string& shown) {
            recover(shown);
            const Page& page = program.screen();
            failureScreens.push_back({CellsText(page, 15, 20, 24), CellsText(page, 17, 20, 30),
                                      CellsText(page, 19, 20, 35), CellsText(page, 23, 30, 23)});
        };
        for (int attempt = 0; attempt < 2; ++attempt) {
            program.terminal.type(std::string(1, c.key));
            program.terminal.answer("");
        }
        program.runMenu();

        const std::vector<std::string> failureScreen = {"AN ERROR WAS ENCOUNTERED", "MOST LIKELY A BAD FILE NAME OR",
                                                        "A DRIVE OR THE PRINTER WASN'T READY",
                                                        "HIT ENTER TO CONTINUE? "};
        EXPECT_EQ(failureScreens, (std::vector<std::vector<std::string>>{failureScreen, failureScreen}));
        EXPECT_EQ(program.printer.opens, 2);
        EXPECT_EQ(program.printer.closes, c.failOnOpen ? 0 : 2);
        EXPECT_EQ(program.printer.bytes.size(), c.failOnOpen ? 0u : static_cast<std::size_t>(c.failAfterBytes));
        EXPECT_EQ(CellsText(program.screen(), 6, 10, 11), "1 OF 2 1040") << "back at the menu";
    }
}

}  // namespace
}  // namespace tax1989
