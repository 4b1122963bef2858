// Start-up and the main menu, driven through the scripted terminal.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestProgram.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

// A program whose menu actions record the item taken.
struct MenuProgram : testing::TestProgram {
    explicit MenuProgram(int pages = 4) : TestProgram(pages) {
        for (int item = 1; item <= MenuItemCount; ++item)
            state.attachments.menuActions[static_cast<MenuItem>(item)] = [this, item] { taken.push_back(item); };
        state.attachments.menuEntrySteps.push_back([this] { ++entries; });
    }

    // Runs start-up and the menu until the scripted keys run out.
    void run() {
        try {
            runProgram(state);
            FAIL() << "the program ended";
        } catch (const ScriptEnded&) {}
    }
    const Page& screen() const { return state.screen.console.page(state.screen.console.visiblePage()); }

    std::vector<int> taken;
    int entries = 0;
};

TEST(StartUp, ColourQuestionChoosesTheSet) {
    struct Case {
        std::string answer;
        bool colour;
    };
    const Case cases[] = {{"Y", true},    {"yes", true}, {"  yes  ", true}, {"YES", true}, {"y", true},
                          {"Yes", false}, {"no", false}, {"1", false},      {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        MenuProgram program;
        program.terminal.answer(c.answer);
        program.run();
        const ColourTriplet expected = c.colour ? ColourSet.MenuText : MonochromeSet.MenuText;
        EXPECT_EQ(program.state.screen.colours.MenuText, expected);
        EXPECT_EQ(AttributeAt(program.screen(), 7, 10), AttributeOf(expected));
    }
}

TEST(StartUp, RunsOnPageOneAndEntersTheMenuAfterTheTitleScreens) {
    MenuProgram program;
    int entriesDuringTitle = -1;
    program.state.attachments.titleScreenStep = [&] { entriesDuringTitle = program.entries; };
    program.terminal.answer("Y");
    EXPECT_EQ(program.state.screen.console.activePage(), 0);
    program.run();
    EXPECT_EQ(entriesDuringTitle, 0);
    EXPECT_EQ(program.state.screen.console.activePage(), NormalPage);
    EXPECT_EQ(program.state.screen.console.visiblePage(), NormalPage);
    EXPECT_FALSE(program.state.screen.helpDisabled);
    EXPECT_EQ(program.entries, 1);
}

TEST(StartUp, SinglePageDisplayDisablesHelp) {
    MenuProgram program(1);
    program.terminal.type("Y");  // stop while the colour question is being answered
    program.run();
    const Page& page = program.state.screen.console.page(0);
    EXPECT_EQ(CellsText(page, 14, 5, 51), "SORRY NO GRAPHICS BOARDS, THEREFORE NO HELP SCREENS");
    EXPECT_EQ(CellsText(page, 15, 35, 25), "YES, FOR COLOR MONITOR? Y");
    EXPECT_TRUE(program.state.screen.helpDisabled);
}

TEST(MainMenu, ItemsPromptAndHighlight) {
    MenuProgram program;
    program.terminal.answer("Y");
    program.run();
    const Page& page = program.screen();
    for (int item = 1; item <= 17; ++item)
        EXPECT_EQ(CellsText(page, item + 5, 10, static_cast<int>(MenuItems[item - 1].text.size()) + 1),
                  std::string(MenuItems[item - 1].text) + " ")
            << "item " << item;
    for (int row : {1, 2, 3, 4, 5, 23}) EXPECT_EQ(RowText(page, row), std::string(80, ' ')) << "row " << row;
    // Row 24 names the return: none loaded or saved yet.
    EXPECT_EQ(RowText(page, 24), "FILE: NEW RETURN" + std::string(64, ' '));
    EXPECT_EQ(CellsText(page, 25, 16, 47), "INPUT first letter  or use ARROWS and hit ENTER");
    EXPECT_EQ(AttributeAt(page, 25, 16), AttributeOf(ColourSet.MenuPrompt));
    EXPECT_EQ(AttributeAt(page, 6, 10), AttributeOf(ColourSet.MenuHighlight));
    EXPECT_EQ(AttributeAt(page, 6, 10 + 11), AttributeOf(ColourSet.MenuText));  // the rest of the row
    EXPECT_EQ(AttributeAt(page, 7, 10), AttributeOf(ColourSet.MenuText));
}

TEST(MainMenu, FirstCharacterTakesTheFirstMatchingItem) {
    struct Case {
        char key;
        int item;  // 0: nothing taken
    };
    const Case cases[] = {{'1', 1}, {'2', 2},  {'A', 3},  {'B', 4},  {'C', 5},  {'D', 6},  {'E', 8},
                          {'S', 9}, {'L', 10}, {'F', 11}, {'T', 12}, {'V', 13}, {'Z', 14}, {'R', 15},
                          {'d', 6}, {'e', 8},  {'l', 10}, {'z', 14}, {'r', 15}, {'s', 9},  {'p', 0},
                          {'h', 0}, {'X', 0},  {'x', 0},  {'3', 0},  {'\t', 0}, {' ', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key '" << c.key << "'");
        MenuProgram program;
        program.terminal.answer("Y");
        program.terminal.type(std::string(1, c.key));
        program.run();
        EXPECT_EQ(program.taken, c.item ? std::vector<int>{c.item} : std::vector<int>{});
    }
}

// A left click on an item's text takes it; anywhere else it does nothing.
TEST(MainMenu, AClickOnAnItemTakesIt) {
    struct Case {
        const char* name;
        int row, column;
        int item;  // 0: nothing taken
    };
    // Item 1 "1 OF 2 1040" stands on row 6, columns 10 to 20.
    const Case cases[] = {
        {.name = "first character of item 1", .row = 6, .column = 10, .item = 1},
        {.name = "last character of item 1", .row = 6, .column = 20, .item = 1},
        {.name = "LOAD FILE", .row = 15, .column = 12, .item = 10},
        {.name = "the last item", .row = 22, .column = 10, .item = 17},
        {.name = "after the text", .row = 6, .column = 21, .item = 0},
        {.name = "before the text", .row = 15, .column = 9, .item = 0},
        {.name = "above the items", .row = 5, .column = 12, .item = 0},
        {.name = "below the items", .row = 23, .column = 12, .item = 0},
        {.name = "the prompt", .row = 25, .column = 20, .item = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuProgram program;
        program.terminal.answer("Y");
        program.terminal.press(MouseClickKey(c.row, c.column));
        program.run();
        EXPECT_EQ(program.taken, c.item ? std::vector<int>{c.item} : std::vector<int>{});
    }
}

TEST(MainMenu, BarWrapsAndArrowLettersMoveIt) {
    struct Case {
        std::string name;
        std::vector<KeyText> keys;
        int item;
    };
    const KeyText enter = OrdinaryKey('\r');
    const KeyText down = ExtendedKey(ScanCode::Down);
    const KeyText up = ExtendedKey(ScanCode::Up);
    const Case cases[] = {
        {"enter takes item 1", {enter}, 1},
        {"up from 1 wraps to END", {up, enter}, 17},
        {"down from END wraps to 1", {up, down, enter}, 1},
        {"six downs reach D PAGE 2", {down, down, down, down, down, down, enter}, 7},
        {"P and H act as down and up", {OrdinaryKey('P'), OrdinaryKey('P'), OrdinaryKey('H'), enter}, 2},
        {"up twice reaches TAX TABLE", {up, up, enter}, 16},
        {"Esc, F1, Left, Right are ignored",
         {OrdinaryKey(27), ExtendedKey(ScanCode::F1), ExtendedKey(ScanCode::Left), ExtendedKey(ScanCode::Right), enter},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuProgram program;
        program.terminal.answer("Y");
        for (const KeyText& key : c.keys) program.terminal.press(key);
        program.run();
        EXPECT_EQ(program.taken, std::vector<int>{c.item});
    }
}

TEST(MainMenu, MovingTheBarRedrawsBothItems) {
    MenuProgram program;
    program.terminal.answer("Y");
    program.terminal.press(ExtendedKey(ScanCode::Up));
    program.run();
    const Page& page = program.screen();
    EXPECT_EQ(AttributeAt(page, 6, 10), AttributeOf(ColourSet.MenuText));
    EXPECT_EQ(AttributeAt(page, 22, 10), AttributeOf(ColourSet.MenuHighlight));
}

// ? shows the menu's keys in a window over it, the cursor on the first of
// them; the key that closes it does nothing else, and the menu is back as it
// was, the cursor on the selected item.
TEST(MainMenu, QuestionMarkShowsTheKeysUntilAnyKey) {
    MenuProgram program;
    program.terminal.answer("Y");
    program.terminal.press(ExtendedKey(ScanCode::Down));
    program.terminal.type("?");
    program.run();
    const Page before = program.screen();
    bool listed = false;
    for (int row = 1; row <= PageRows; ++row)
        listed = listed || RowText(before, row).find("Ctrl+C, F10      the leaving question") != std::string::npos;
    EXPECT_TRUE(listed);
    const Frame window = program.terminal.lastFrame;
    EXPECT_TRUE(window.cursorVisible);
    EXPECT_EQ(CellsText(before, window.cursorRow, window.cursorColumn, 8), "Down, Up");

    MenuProgram closed;
    closed.terminal.answer("Y");
    closed.terminal.press(ExtendedKey(ScanCode::Down));
    closed.terminal.type("?C");  // C only closes the window
    closed.run();
    EXPECT_TRUE(closed.taken.empty());
    MenuProgram plain;
    plain.terminal.answer("Y");
    plain.terminal.press(ExtendedKey(ScanCode::Down));
    plain.run();
    for (int row = 1; row <= PageRows; ++row) EXPECT_EQ(RowText(closed.screen(), row), RowText(plain.screen(), row));
    EXPECT_EQ(closed.terminal.lastFrame.cursorRow, 7);
    EXPECT_EQ(closed.terminal.lastFrame.cursorColumn, 10);
    EXPECT_TRUE(closed.terminal.lastFrame.cursorVisible);
}

TEST(MainMenu, ComesBackAfterEveryActionWithItemOneSelected) {
    MenuProgram program;
    ColourTriplet coloursInAction{};
    program.state.attachments.menuActions[MenuItem::ScheduleC] = [&] {
        coloursInAction = program.state.screen.console.colours();
    };
    program.terminal.answer("Y");
    program.terminal.type("C");
    program.terminal.press(ExtendedKey(ScanCode::Down));
    program.terminal.type("C");
    program.run();
    EXPECT_EQ(coloursInAction, ColourSet.ActionText);
    EXPECT_EQ(program.entries, 3);
    EXPECT_EQ(AttributeAt(program.screen(), 6, 10), AttributeOf(ColourSet.MenuHighlight));
    EXPECT_EQ(AttributeAt(program.screen(), 7, 10), AttributeOf(ColourSet.MenuText));
}

TEST(MainMenu, FailuresReachTheHandlerEveryTime) {
    MenuProgram program;
    int failures = 0;
    program.state.attachments.menuActions[MenuItem::LoadFile] = [] { throw ActionFailure("no such file"); };
    program.state.attachments.failureHandler = [&](const std::string&) { ++failures; };
    program.terminal.answer("Y");
    program.terminal.type("LLL");
    program.run();
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(program.entries, 4);
}

TEST(MainMenu, LeavingEndsTheRunWithItsStatus) {
    MenuProgram program;
    program.state.attachments.menuActions[MenuItem::ReturnToDos] = [] { throw ProgramExit{0}; };
    program.terminal.answer("Y");
    program.terminal.type("R");
    EXPECT_EQ(runProgram(program.state), 0);
}

}  // namespace
}  // namespace tax1989
