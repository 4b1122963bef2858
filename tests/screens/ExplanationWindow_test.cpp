// The explanation window on a form page: shown over a copy of the page, moved by the arrows, closed leaving the page as it was.
#include "screens/ExplanationWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "tax/Explanation.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::RowText;
using testing::TestProgram;

// The screen as the terminal was last given it.
struct Shown {
    Page page{};
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = false;
    int visiblePage = 0;

    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "page " << shown.visiblePage << ", cursor " << shown.cursorRow << "," << shown.cursorColumn
         << (shown.cursorVisible ? " shown" : " hidden") << "\n";
    for (int row = 1; row <= PageRows; ++row) *out << RowText(shown.page, row) << "\n";
}

// FORM 1040 PAGE 2 of a single filer with wages, opened from the menu's
// action, then the keys: what the terminal shows when they run out.
Shown AfterKeys(const std::vector<KeyText>& keys, const ColourScheme& scheme = ColourSet, bool helpDisabled = false) {
    TestProgram program;
    program.chooseColours(scheme);
    // The pages as start-up leaves them: the program draws on page 1.
    program.state.screen.console.showPages(NormalPage, NormalPage);
    program.state.screen.helpDisabled = helpDisabled;
    AttachEverything(program.state);
    LineValues& values = program.state.taxReturn.values;
    values[Form1040::FilingStatusCode] = 1;
    values[Form1040::ExemptionCount] = 1;
    values[Form1040::Line7] = 30000;
    RecalculateReturn(values, program.state.tables.taxTables);
    for (const KeyText& key : keys) program.terminal.press(key);
    EXPECT_THROW(program.state.attachments.menuActions[MenuItem::Form1040Page2](), ScriptEnded);
    const Frame& frame = program.terminal.lastFrame;
    return {.page = program.terminal.shownPage,
            .cursorRow = frame.cursorRow,
            .cursorColumn = frame.cursorColumn,
            .cursorVisible = frame.cursorVisible,
            .visiblePage = program.state.screen.console.visiblePage()};
}

// The rows of the page that hold the text, or none.
int RowHolding(const Page& page, std::string_view text) {
    for (int row = 1; row <= PageRows; ++row)
        if (RowText(page, row).find(text) != std::string::npos) return row;
    return 0;
}

const KeyText Question = OrdinaryKey('?');
const KeyText Down = ExtendedKey(ScanCode::Down);
const KeyText Up = ExtendedKey(ScanCode::Up);

TEST(ExplanationWindow, ShowsTheLineUnderTheCursorOverThePageAndTheArrowsMoveOn) {
    const Shown page = AfterKeys({});
    const Shown window = AfterKeys({Question});
    EXPECT_EQ(window.visiblePage, HelpMenuPage);
    // The cursor starts on line 33A, the page's first input line (row 4).
    const int head = RowHolding(window.page, "FORM 1040 LINE 33A");
    ASSERT_GT(head, 4) << "the window stands below the line it explains";
    EXPECT_NE(RowHolding(window.page, "ESC OR ENTER TO CLOSE"), 0);
    EXPECT_EQ(AttributeAt(window.page, head, 3), AttributeOf(ColourSet.ActionText));
    // Outside the box the page shows through: the title and line 33A.
    EXPECT_EQ(RowText(window.page, 1), RowText(page.page, 1));
    EXPECT_EQ(RowText(window.page, 4), RowText(page.page, 4));

    const Shown line37 = AfterKeys({Question, Down, Down, Down, Down});
    const int row = RowHolding(line37.page, "FORM 1040 LINE 37 TAXABLE INCOME = THE LARGER OF LINE 32 (30,000.00)");
    ASSERT_NE(row, 0);
    // Line 37 stands on row 8: the window below it.
    EXPECT_GT(row, 8);
    EXPECT_EQ(AfterKeys({Question, Down, Down, Down, Down, Down, Up}), line37);
    // Computed lines too: up to line 32, the page's first line, and no further.
    const Shown line32 = AfterKeys({Question, Up});
    EXPECT_NE(RowHolding(line32.page, "FORM 1040 LINE 32 ADJUSTED GROSS = LINE 31 (30,000.00) = 30,000.00"), 0);
    EXPECT_EQ(AfterKeys({Question, Up, Up}), line32);
}

// Each way out gives back the page exactly: cells, cursor and the entry in
// progress, so the next digit goes on to the same amount.
TEST(ExplanationWindow, EscEnterCtrlCAndAClickCloseItLeavingThePageAsItWas) {
    const std::vector<KeyText> typing = {OrdinaryKey('1')};
    const Shown before = AfterKeys(typing);
    const Shown typedOn = AfterKeys({OrdinaryKey('1'), OrdinaryKey('2')});
    for (const KeyText& close : {OrdinaryKey('\x1b'), OrdinaryKey('\r'), OrdinaryKey(CtrlC), MouseClickKey(9, 40)}) {
        SCOPED_TRACE(::testing::PrintToString(close));
        EXPECT_EQ(AfterKeys({OrdinaryKey('1'), Question, Down, close}), before);
        EXPECT_EQ(AfterKeys({OrdinaryKey('1'), Question, close, OrdinaryKey('2')}), typedOn);
    }
}

// F5 has the scan code of '?', and is no '?'; without display pages there
// is no room for the window, as there is none for help.
TEST(ExplanationWindow, NeitherFFiveNorADisplayWithoutPagesOpensIt) {
    EXPECT_EQ(AfterKeys({ExtendedKey(63)}), AfterKeys({}));
    EXPECT_EQ(AfterKeys({Question}, ColourSet, true), AfterKeys({}, ColourSet, true));
}

// On every page the window opens on the page's first input line.
TEST(ExplanationWindow, OpensOnEveryFormPage) {
    for (const FormPage& page : FormPages) {
        SCOPED_TRACE(std::string(page.title));
        TestProgram program;
        program.chooseColours();
        program.state.screen.console.showPages(NormalPage, NormalPage);
        AttachEverything(program.state);
        program.terminal.press(Question);
        EXPECT_THROW(program.state.attachments.menuActions[page.item](), ScriptEnded);
        int first = page.firstIndex;
        while (Catalogue[first].computed == 1) ++first;
        EXPECT_NE(RowHolding(program.terminal.shownPage, LineName(first) + " "), 0)
            << LineName(first) << "\n"
            << ::testing::PrintToString(program.terminal.shownPage);
        EXPECT_EQ(program.state.screen.console.visiblePage(), HelpMenuPage);
    }
}

TEST(ExplanationWindow, IsABlankBoxInMonochrome) {
    const Shown window = AfterKeys({Question}, MonochromeSet);
    const int head = RowHolding(window.page, "FORM 1040 LINE 33A");
    ASSERT_NE(head, 0);
    for (int column = 3; column <= 78; ++column)
        ASSERT_EQ(AttributeAt(window.page, head, column), AttributeOf(MonochromeSet.ActionText)) << column;
}

TEST(WindowRows, CutsAtBlanksAndIndentsWhatGoesOn) {
    struct RowsCase {
        std::string name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    };
    const RowsCase cases[] = {
        {.name = "fits", .text = "LINE 5 = 3.00", .width = 20, .rows = {"LINE 5 = 3.00"}},
        {.name = "cut_at_the_last_blank",
         .text = "LINE 5 = LINE 1 (2.00) + LINE 2 (1.00)",
         .width = 20,
         .rows = {"LINE 5 = LINE 1", "    (2.00) + LINE 2", "    (1.00)"}},
        {.name = "each_text_line_apart", .text = "A B\n  C D\n", .width = 20, .rows = {"A B", "  C D"}},
        {.name = "a_word_longer_than_the_row",
         .text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         .width = 10,
         .rows = {"ABCDEFGHIJ", "    KLMNOP", "    QRSTUV", "    WXYZ"}},
    };
    for (const RowsCase& c : cases) EXPECT_EQ(WindowRows(c.text, c.width), c.rows) << c.name;
}

}  // namespace
}  // namespace tax1989
