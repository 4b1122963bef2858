// The leaving dialog behind menu items 15 and 17, Ctrl+C and F10: only "YES" ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Assembly.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "ui/MainMenu.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

// One way to reach the leaving dialog: the keys pressed on the menu before the question is
// answered.
struct MenuItemKeys {
    const char* name;
    std::vector<KeyText> keys;
};

// "RETURN TO DOS" by its first letter; "END" by Up from the first item; the
// keys a user of today tries, Ctrl+C and F10, from anywhere on the menu.
const MenuItemKeys LeavingItems[] = {
    {"item 15", {OrdinaryKey('R')}},
    {"item 17", {ExtendedKey(ScanCode::Up), OrdinaryKey('\r')}},
    {"Ctrl+C", {OrdinaryKey(CtrlC)}},
    {"F10 with the bar moved", {ExtendedKey(ScanCode::Down), ExtendedKey(ScanCode::F10)}},
};

// Runs each way in with each answer, 4 times 8, on a new program every time so that no state
// carries over.
TEST(LeaveProgram, OnlyYesEndsTheProgram) {
    struct Case {
        std::string answer;
        bool ends;
    };
    // Case and surrounding blanks do not matter, but the word must be whole: "Y" and "YESS" both
    // keep the program running.
    const Case cases[] = {
        {"YES", true}, {" YES ", true}, {"yes", true}, {" Yes ", true},
        {"Y", false},  {"YESS", false}, {"NO", false}, {"", false},
    };
    for (const MenuItemKeys& item : LeavingItems) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(item.name) + ", answer '" + c.answer + "'");
            testing::TestProgram program;
            program.chooseColours();
            AttachEverything(program.state);
            LineValues atEntry{};
            // Copies the return as the menu is entered, after the values below are set, so the
            // later comparison covers only what the dialog itself does.
            program.state.attachments.menuEntrySteps.push_back([&] { atEntry = program.state.taxReturn.values; });
            program.state.taxReturn.values[Form1040::Line7] = 500;
            program.state.taxReturn.currentFileName = "SMITH.TAX";
            // The terminal hands out keys in the order they were queued, so the menu keys must go
            // in before the answer.
            for (const KeyText& key : item.keys) program.terminal.press(key);
            program.terminal.answer(c.answer);

            const Console& console = program.state.screen.console;
            const Page& screen = console.page(console.activePage());
            if (c.ends) {
                // Stays -1 if MainMenu returns without throwing ProgramExit, which then fails the
                // check for status 0.
                int status = -1;
                try {
                    MainMenu(program.state);
                } catch (const ProgramExit& exit) {
                    status = exit.status;
                }
                EXPECT_EQ(status, 0);
                for (int row = 1; row <= PageRows; ++row)
                    ASSERT_EQ(RowText(screen, row), std::string(PageColumns, ' ')) << "row " << row;
                EXPECT_EQ(AttributeAt(screen, 12, 40), AttributeOf(ColourSet.ExitText));
                // Looks at what the terminal was last given, not at the console's own page, since
                // a page cleared but never presented would leave the old picture in view.
                EXPECT_EQ(program.terminal.lastFrame.border, ColourSet.ExitText.border);
                EXPECT_EQ(RowText(program.terminal.shownPage, 12), std::string(PageColumns, ' ')) << "presented blank";
            } else {
                // A refused exit comes back as a normal return; a ProgramExit here would escape
                // and fail the test.
                MainMenu(program.state);
                // The question takes 30 cells from column 40 to 69, so the echoed answer starts at
                // column 70.
                EXPECT_EQ(CellsText(screen, 12, 40, 30), "YES, if you saved your files? ");
                EXPECT_EQ(CellsText(screen, 12, 70, static_cast<int>(c.answer.size())), c.answer);
                EXPECT_EQ(AttributeAt(screen, 1, 1), AttributeOf(ColourSet.ActionText));
                EXPECT_EQ(program.state.taxReturn.values, atEntry);
                EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
            }
            // Holds for both outcomes: keys left over would mean the dialog was never reached or
            // its answer not read.
            EXPECT_TRUE(program.terminal.keys.empty());
        }
    }
}

}  // namespace
}  // namespace tax1989
