// The form editor on the real form pages: drawing, cursor moves, typing amounts, Esc and F1.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "ui/FormEditor.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

// A named key of a script.
struct Key {
    KeyText text;
};

const Key Right{ExtendedKey(ScanCode::Right)};
const Key Left{ExtendedKey(ScanCode::Left)};
const Key Down{ExtendedKey(ScanCode::Down)};
const Key Up{ExtendedKey(ScanCode::Up)};
const Key F1{ExtendedKey(ScanCode::F1)};
const Key Enter{OrdinaryKey('\r')};
const Key Esc{OrdinaryKey('\x1b')};
// Alt+B, Alt+N, Alt+M, Alt+C and Alt+X share the codes of "0", "1", "2", "." and "-".
const Key AltB{ExtendedKey(48)};
const Key AltN{ExtendedKey(49)};
const Key AltM{ExtendedKey(50)};
const Key AltC{ExtendedKey(46)};
const Key AltX{ExtendedKey(45)};

// One piece of a key script: a named key, a run of one key, or characters
// typed as ordinary keys.
struct Piece {
    Piece(const Key& key) : keys{key.text} {}
    Piece(const char* typed) {
        for (const char* c = typed; *c != '\0'; ++c) keys.push_back(OrdinaryKey(*c));
    }
    Piece(std::vector<KeyText> run) : keys(std::move(run)) {}

    std::vector<KeyText> keys;
};

std::vector<KeyText> Keys(std::initializer_list<Piece> pieces) {
    std::vector<KeyText> keys;
    for (const Piece& piece : pieces) keys.insert(keys.end(), piece.keys.begin(), piece.keys.end());
    return keys;
}

std::vector<KeyText> Times(int count, const Key& key) {
    return std::vector<KeyText>(static_cast<std::size_t>(count), key.text);
}

// The widened 32-bit entry factors, as the amounts must hold them.
const double Tenth = static_cast<double>(0.1f);
const double Hundredth = static_cast<double>(0.01f);

const FormPage& PageTitled(std::string_view title) {
    for (const FormPage& page : FormPages)
        if (page.title == title) return page;
    throw std::logic_error("no form page " + std::string(title));
}

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

using Cells = std::vector<std::pair<int, int>>;  // (row, column)

Cells AmountField(int row, int column) {
    Cells cells;
    for (int c = column; c < column + 9; ++c) cells.emplace_back(row, c);
    return cells;
}

struct MoveCase {
    const char* name;
    std::string_view page;
    std::vector<KeyText> keys;
    int index;  // catalogue index of the line the cursor ends on
    double value;
    int row, column;  // of that line's amount field
};

class FormEditorTest : public ::testing::Test {
protected:
    FormEditorTest() { program.chooseColours(ColourSet); }

    // Types the keys on the page, then Enter, and runs the editor to its return.
    void Edit(std::string_view title, const std::vector<KeyText>& keys) {
        for (const KeyText& key : keys) program.terminal.press(key);
        program.terminal.press(Enter.text);
        EditFormPage(program.state.screen, program.state.tables, program.state.taxReturn.values, PageTitled(title),
                     {.help = program.state.attachments.helpAction,
                      .recalculate = program.state.attachments.escAction,
                      .standing = program.state.attachments.standing});
        EXPECT_TRUE(program.terminal.keys.empty()) << "the editor returned before the last key";
    }

    const Page& Screen() const { return program.state.screen.console.page(program.state.screen.console.activePage()); }
    double& Value(int index) { return program.state.taxReturn.values[static_cast<std::size_t>(index)]; }
    std::uint8_t Attribute(ColourTriplet ColourScheme::*triplet) const {
        return AttributeOf(program.state.screen.colours.*triplet);
    }

    // Every cell of the page in the cursor field's colours.
    Cells CursorFieldCells() const {
        Cells cells;
        for (int row = 1; row <= PageRows; ++row)
            for (int column = 1; column <= PageColumns; ++column)
                if (AttributeAt(Screen(), row, column) == Attribute(&ColourScheme::CursorField))
                    cells.emplace_back(row, column);
        return cells;
    }

    // Each case on an empty return: the cursor ends on its line, which alone
    // holds the typed amount and alone shows the cursor field's colours.
    void ExpectMoves(const std::vector<MoveCase>& cases) {
        for (const MoveCase& c : cases) {
            SCOPED_TRACE(c.name);
            program.state.taxReturn.values = {};
            Edit(c.page, c.keys);
            EXPECT_EQ(Value(c.index), c.value);
            EXPECT_EQ(CursorFieldCells(), AmountField(c.row, c.column));
            const FormPage& page = PageTitled(c.page);
            for (int index = page.firstIndex; index <= page.lastIndex; ++index)
                if (index != c.index) {
                    EXPECT_EQ(Value(index), 0) << "index " << index;
                }
        }
    }

    testing::TestProgram program;
};

TEST_F(FormEditorTest, ShortPageUsesTheLeftColumnOnly) {
    Value(ScheduleSE::Line1) = 1234.5;
    Value(ScheduleSE::Line2) = -250.75;
    Value(ScheduleSE::Line5) = 48000;
    Edit("SCHEDULE SE", {});

    const std::vector<std::string> expected = {
        "                             SCHEDULE SE",
        "                             =============================",
        "",
        "       1 FARM P/L              1234.50",
        "       2 NET FROM SCHEDULE C   -250.75",
        "       3 TOT 1 + 2                0.00",
        "       4 MAX                      0.00",
        "       5 TOT SS WAGES & TIPS  48000.00",
        "       6 TOT 5 LESS 4             0.00",
        "       7 SMALLER OF 3 OR 6        0.00",
        "       9 TAX                      0.00",
    };
    for (int row = 1; row <= PageRows; ++row) {
        const auto line = static_cast<std::size_t>(row - 1);
        std::string want = line < expected.size() ? expected[line] : "";
        if (row == PageRows) want = "         ENTER to return to menu    ESC to calculate   F1 for help";
        if (row == 24) want = "FILE: NEW RETURN";
        EXPECT_EQ(Trimmed(RowText(Screen(), row)), want) << "row " << row;
    }
}

TEST_F(FormEditorTest, LongPagePutsPositions21To37InTheRightColumn) {
    Value(Form1040::Line52) = 12.5;
    Value(Form1040::Line68) = 7;
    Edit("FORM 1040 PAGE 2", {});

    EXPECT_EQ(Trimmed(RowText(Screen(), 4)),
              "      32 ADJUSTED GROSS           0.00        52 TAX ON IRA              12.50");
    EXPECT_EQ(CellsText(Screen(), 20, 45, 34), "  68 PENALTY                  7.00");
    EXPECT_EQ(CellsText(Screen(), 23, 5, 34), "  51 SS TAX                   0.00");
    for (int row = 21; row <= 23; ++row)
        EXPECT_EQ(CellsText(Screen(), row, 39, 42), std::string(42, ' ')) << "row " << row;
    EXPECT_EQ(Trimmed(RowText(Screen(), 24)), "FILE: NEW RETURN");
}

TEST_F(FormEditorTest, CursorStartsOnThePagesFirstInputLine) {
    // Positions 1 to 23 of Schedule D page 2 are computed; 24 is line 44.
    Edit("SCHEDULE D PAGE 2", Keys({"5"}));
    EXPECT_EQ(CursorFieldCells(), AmountField(7, 70));
    EXPECT_EQ(CellsText(Screen(), 7, 45, 34), "  44 SCHED F FROM 1040        5.00");
    EXPECT_EQ(Value(ScheduleDPage2::Line44), 5);
}

TEST_F(FormEditorTest, ArrowsMoveAmongInputLines) {
    const std::vector<MoveCase> cases = {
        {.name = "Right keeps the screen row",
         .page = "SCHEDULE C",
         .keys = Keys({Right, "9"}),
         .index = ScheduleC::Line20,
         .value = 9,
         .row = 4,
         .column = 70},
        {.name = "Right from the right column goes up across computed 30 and 29 to 28",
         .page = "SCHEDULE C",
         .keys = Keys({Right, Right, "9"}),
         .index = ScheduleC::Line28,
         .value = 9,
         .row = 16,
         .column = 70},
        {.name = "Right on a short page goes to its last input line",
         .page = "SCHEDULE SE",
         .keys = Keys({Right, "9"}),
         .index = ScheduleSE::Line5,
         .value = 9,
         .row = 8,
         .column = 30},
        {.name = "Left onto a computed line goes down to the next input line",
         .page = "SCHEDULE C",
         .keys = Keys({Right, Down, Down, Left, "9"}),
         .index = ScheduleC::Line4,
         .value = 9,
         .row = 7,
         .column = 30},
        {.name = "Left from the left column goes to the first input line",
         .page = "SCHEDULE C",
         .keys = Keys({Down, Down, Left, "9"}),
         .index = ScheduleC::Line1,
         .value = 9,
         .row = 4,
         .column = 30},
        {.name = "Down crosses computed line 3",
         .page = "SCHEDULE C",
         .keys = Keys({Down, Down, "9"}),
         .index = ScheduleC::Line4,
         .value = 9,
         .row = 7,
         .column = 30},
        {.name = "Up crosses computed line 3",
         .page = "SCHEDULE C",
         .keys = Keys({Down, Down, Up, "9"}),
         .index = ScheduleC::Line2,
         .value = 9,
         .row = 5,
         .column = 30},
        {.name = "Down from 66 crosses computed 67 to 68",
         .page = "FORM 1040 PAGE 2",
         .keys = Keys({Right, Times(10, Down), "9"}),
         .index = Form1040::Line68,
         .value = 9,
         .row = 20,
         .column = 70},
        {.name = "Down on the last line stays there and starts afresh",
         .page = "FORM 1040 PAGE 2",
         .keys = Keys({Right, Times(10, Down), "1", Down, "2"}),
         .index = Form1040::Line68,
         .value = 2,
         .row = 20,
         .column = 70},
        {.name = "Up with only computed lines above changes nothing",
         .page = "SCHEDULE D PAGE 2",
         .keys = Keys({"1", Up, "2"}),
         .index = ScheduleDPage2::Line44,
         .value = 12,
         .row = 7,
         .column = 70},
        {.name = "Up on position 1 stays there and starts afresh",
         .page = "FORM 1040 PAGE 1",
         .keys = Keys({"1", Up, "2"}),
         .index = Form1040::FilingStatusCode,
         .value = 2,
         .row = 4,
         .column = 30},
        {.name = "M P K H act as Right Down Left Up",
         .page = "SCHEDULE C",
         .keys = Keys({"MPKPH9"}),
         .index = ScheduleC::Line2,
         .value = 9,
         .row = 5,
         .column = 30},
    };
    ExpectMoves(cases);
}

struct TypingCase {
    const char* name;
    double before;
    std::vector<KeyText> keys;
    double after;
    std::string shown;  // the cursor field afterwards
};

Key Click(int row, int column) { return {MouseClickKey(row, column)}; }

// A click on an input line's number, label or amount moves the cursor there
// and starts a fresh entry; on a computed line or off the lines nothing
// changes, the entry under way included.
TEST_F(FormEditorTest, AClickOnAnInputLineMovesTheCursorThere) {
    const std::vector<MoveCase> cases = {
        {.name = "on line 2's label",
         .page = "SCHEDULE C",
         .keys = Keys({Click(5, 12), "9"}),
         .index = ScheduleC::Line2,
         .value = 9,
         .row = 5,
         .column = 30},
        {.name = "on line 4's amount",
         .page = "SCHEDULE C",
         .keys = Keys({Click(7, 38), "9"}),
         .index = ScheduleC::Line4,
         .value = 9,
         .row = 7,
         .column = 30},
        {.name = "on the right column's first line number",
         .page = "SCHEDULE C",
         .keys = Keys({Click(4, 45), "9"}),
         .index = ScheduleC::Line20,
         .value = 9,
         .row = 4,
         .column = 70},
        {.name = "on the cursor's own line: a fresh entry",
         .page = "SCHEDULE C",
         .keys = Keys({"1", Click(4, 6), "2"}),
         .index = ScheduleC::Line1,
         .value = 2,
         .row = 4,
         .column = 30},
        {.name = "on computed line 3: nothing",
         .page = "SCHEDULE C",
         .keys = Keys({"1", Click(6, 12), "2"}),
         .index = ScheduleC::Line1,
         .value = 12,
         .row = 4,
         .column = 30},
        {.name = "left of the lines: nothing",
         .page = "SCHEDULE C",
         .keys = Keys({"1", Click(5, 4), "2"}),
         .index = ScheduleC::Line1,
         .value = 12,
         .row = 4,
         .column = 30},
        {.name = "on the title and the foot line: nothing",
         .page = "SCHEDULE C",
         .keys = Keys({"1", Click(1, 32), Click(25, 12), "2"}),
         .index = ScheduleC::Line1,
         .value = 12,
         .row = 4,
         .column = 30},
        {.name = "where a short page has no line: nothing",
         .page = "SCHEDULE SE",
         .keys = Keys({"1", Click(4, 50), Click(12, 10), "2"}),
         .index = ScheduleSE::Line1,
         .value = 12,
         .row = 4,
         .column = 30},
    };
    ExpectMoves(cases);
}

TEST_F(FormEditorTest, TypingChangesTheAmountUnderTheCursor) {
    const std::vector<TypingCase> cases = {
        {.name = "digits, point, two decimals, a third ignored",
         .before = 0,
         .keys = Keys({"1.234"}),
         .after = 1 + 2 * Tenth + 3 * Hundredth,
         .shown = "     1.23"},
        {.name = "the first digit replaces the old amount",
         .before = 300,
         .keys = Keys({"12"}),
         .after = 12,
         .shown = "    12.00"},
        {.name = "a point first keeps the old amount",
         .before = 7,
         .keys = Keys({".5"}),
         .after = 7 + 5 * Tenth,
         .shown = "     7.50"},
        {.name = "a second point changes nothing",
         .before = 0,
         .keys = Keys({"1.2.3"}),
         .after = 1 + 2 * Tenth + 3 * Hundredth,
         .shown = "     1.23"},
        {.name = "digits after minus continue from the signed value",
         .before = 0,
         .keys = Keys({"5-3"}),
         .after = -47,
         .shown = "   -47.00"},
        {.name = "minus on 0 leaves a positive 0", .before = 0, .keys = Keys({"-"}), .after = 0, .shown = "     0.00"},
        {.name = "minus on the old amount", .before = 25, .keys = Keys({"-"}), .after = -25, .shown = "   -25.00"},
        {.name = "minus between the point and the tenths",
         .before = 0,
         .keys = Keys({"1.-5"}),
         .after = -1 + 5 * Tenth,
         .shown = "    -0.50"},
        {.name = "seven digits stop at the cap",
         .before = 0,
         .keys = Keys({"1234567"}),
         .after = 999999,
         .shown = "999999.00"},
        // -1, -8, -77, -766, ...: each digit is added to ten times the negative amount.
        {.name = "a negative amount is not capped",
         .before = 0,
         .keys = Keys({"1-2345678"}),
         .after = -7654322,
         .shown = "%-7654322.00"},
        {.name = "minus turns an uncapped negative amount positive",
         .before = 0,
         .keys = Keys({"1-2345678-"}),
         .after = 7654322,
         .shown = "%7654322.00"},
        {.name = "Alt+N Alt+C Alt+M Alt+B type 1 . 2 0",
         .before = 0,
         .keys = Keys({AltN, AltC, AltM, AltB}),
         .after = 1 + 2 * Tenth,
         .shown = "     1.20"},
        {.name = "Alt+X acts as minus", .before = 0, .keys = Keys({"8", AltX}), .after = -8, .shown = "    -8.00"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Value(ScheduleC::Line1) = c.before;
        Edit("SCHEDULE C", c.keys);
        EXPECT_EQ(Value(ScheduleC::Line1), c.after);
        EXPECT_EQ(std::signbit(Value(ScheduleC::Line1)), std::signbit(c.after))
            << "the sign of " << Value(ScheduleC::Line1);
        EXPECT_EQ(CellsText(Screen(), 4, 30, static_cast<int>(c.shown.size())), c.shown);
    }
    // The widened factors hold a typed 1.23 a little above 1.23.
    EXPECT_GT(1 + 2 * Tenth + 3 * Hundredth, 1.23);
}

TEST_F(FormEditorTest, ANegativeAmountStopsGrowingBeforeInfinity) {
    Value(ScheduleC::Line1) = 0;
    std::vector<KeyText> keys = Keys({"1-"});
    const std::vector<KeyText> zeros = Times(400, Key{OrdinaryKey('0')});
    keys.insert(keys.end(), zeros.begin(), zeros.end());
    Edit("SCHEDULE C", keys);
    EXPECT_TRUE(std::isfinite(Value(ScheduleC::Line1)));
    EXPECT_LT(Value(ScheduleC::Line1), -1e307);
}

// An amount in the overflow form runs past its field (and, in the right
// column, across the row end); once a shorter one is drawn there the page
// must look as a fresh draw of the same amounts does: blanks, and the
// neighbour's own text, never digits of the old amount.
TEST_F(FormEditorTest, AShorterAmountLeavesNothingOfAWiderOne) {
    struct Case {
        const char* name;
        int index;
        double wide;
        std::vector<KeyText> moves;  // to the line, before typing
        std::vector<KeyText> typing;  // what makes it short
    };
    constexpr double Wide = -123456789012.3456;  // "%-123456789012.3456", 19 cells
    const Case cases[] = {
        {"left column, the gap and the right line's number", ScheduleC::Line1, Wide, {}, Keys({"5"})},
        {"an amount as wide as a page row, typed over", ScheduleC::Line1, -765432109900, {}, Keys({"5"})},
        {"right column, across the row end onto the next line", ScheduleC::Line20, Wide, Keys({Right}), Keys({"5"})},
        {"a computed line shortened by Esc", ScheduleC::Line3, Wide, {}, Keys({Esc})},
        {"cursor moved off and back, then typed", ScheduleC::Line1, Wide, Keys({Down, Up}), Keys({"5"})},
    };
    program.state.attachments.escAction = [&] {
        Value(ScheduleC::Line3) = Value(ScheduleC::Line1) - Value(ScheduleC::Line2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.state.taxReturn.values.fill(0);
        Value(c.index) = c.wide;
        std::vector<KeyText> keys = c.moves;
        keys.insert(keys.end(), c.typing.begin(), c.typing.end());
        Edit("SCHEDULE C", keys);
        const Page typed = Screen();

        Edit("SCHEDULE C", c.moves);  // the same amounts, drawn on a cleared page
        const auto attributes = [](const Page& page, int row) {
            std::string text;
            for (const Cell& cell : page[static_cast<std::size_t>(row - 1)])
                text += std::to_string(cell.attribute) + " ";
            return text;
        };
        for (int row = 1; row <= PageRows; ++row) {
            EXPECT_EQ(RowText(typed, row), RowText(Screen(), row)) << "row " << row;
            EXPECT_EQ(attributes(typed, row), attributes(Screen(), row)) << "attributes of row " << row;
        }
    }
}

TEST_F(FormEditorTest, KeysTheEditorDoesNotKnowDoNothing) {
    Edit("SCHEDULE C", Keys({"1"}));
    const Page expected = Screen();

    Value(ScheduleC::Line1) = 0;
    Edit("SCHEDULE C", Keys({"1amz\t", Key{ExtendedKey(ScanCode::Home)}, Key{ExtendedKey(ScanCode::F2)}, "2"}));
    EXPECT_EQ(Value(ScheduleC::Line1), 12);

    Value(ScheduleC::Line1) = 0;
    Edit("SCHEDULE C", Keys({"1qwe\t"}));
    EXPECT_TRUE(Screen() == expected) << "an ignored key changed the screen";
}

// Backspace and Delete take keys back on the line under the cursor and show
// the amount again; Ctrl+C leaves the page as Enter does, typed amounts kept.
TEST_F(FormEditorTest, BackspaceAndDeleteCorrectTheAmountAndCtrlCLeaves) {
    const Key Backspace{OrdinaryKey('\b')};
    const Key Delete{ExtendedKey(ScanCode::Delete)};
    const Key CtrlC{OrdinaryKey('\x03')};
    struct Case {
        const char* name;
        double before;
        std::vector<KeyText> keys;
        double after;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {.name = "21590, two Backspaces, 00",
         .before = 0,
         .keys = Keys({"21590", Backspace, Backspace, "00"}),
         .after = 21500,
         .shown = " 21500.00"},
        {.name = "Delete as Backspace",
         .before = 0,
         .keys = Keys({"215", Delete, "9"}),
         .after = 219,
         .shown = "   219.00"},
        {.name = "back to what the line held",
         .before = 500,
         .keys = Keys({"123", Times(3, Backspace)}),
         .after = 500,
         .shown = "   500.00"},
        {.name = "a leading minus", .before = 300, .keys = Keys({"-500"}), .after = -500, .shown = "  -500.00"},
        {.name = "the entry ends with the cursor's move",
         .before = 0,
         .keys = Keys({"12", Down, Up, Backspace}),
         .after = 12,
         .shown = "    12.00"},
        {.name = "Ctrl+C leaves, the amount kept",
         .before = 0,
         .keys = Keys({"77", CtrlC}),
         .after = 77,
         .shown = "    77.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value(ScheduleC::Line1) = c.before;
        for (const KeyText& key : c.keys) program.terminal.press(key);
        if (c.keys.back() != CtrlC.text) program.terminal.press(Enter.text);
        EditFormPage(program.state.screen, program.state.tables, program.state.taxReturn.values,
                     PageTitled("SCHEDULE C"), {});
        EXPECT_TRUE(program.terminal.keys.empty());
        EXPECT_EQ(Value(ScheduleC::Line1), c.after);
        EXPECT_EQ(CellsText(Screen(), 4, 30, 9), c.shown);
    }
}

TEST(FormEditorColours, ProtectedLinesAndTheCursorFieldInBothColourSets) {
    struct ColourCase {
        const char* name;
        ColourScheme scheme;
    };
    for (const ColourCase& c : {ColourCase{"colour set", ColourSet}, ColourCase{"monochrome set", MonochromeSet}}) {
        SCOPED_TRACE(c.name);
        testing::TestProgram program;
        program.chooseColours(c.scheme);
        // The menu has cleared the screen in another colour before the editor starts.
        program.state.screen.console.setColours(c.scheme.ActionText);
        program.state.screen.console.clearScreen();
        program.terminal.press({Down.text, Enter.text});
        EditFormPage(
            program.state.screen, program.state.tables, program.state.taxReturn.values, PageTitled("SCHEDULE C"),
            {.help = program.state.attachments.helpAction, .recalculate = program.state.attachments.escAction});

        const Page& screen = program.state.screen.console.page(program.state.screen.console.activePage());
        const std::uint8_t normal = AttributeOf(c.scheme.NormalText);
        const std::uint8_t protectedLine = AttributeOf(c.scheme.ProtectedLine);
        const std::uint8_t cursorField = AttributeOf(c.scheme.CursorField);
        ASSERT_NE(normal, protectedLine);
        ASSERT_NE(normal, cursorField);

        struct Span {
            int row, first, last;
            std::uint8_t attribute;
        };
        const Span spans[] = {
            {1, 1, 80, normal},  // title row, blanks included
            {4, 5, 38, normal},  // line 1: the cursor has left it
            {5, 5, 29, normal},  // line 2: number and label
            {5, 30, 38, cursorField},  // line 2: the amount under the cursor
            {6, 5, 38, protectedLine},  // line 3, computed, whole
            {6, 39, 44, normal},  // between the columns
            {17, 45, 78, protectedLine},  // line 29, computed, right column
            {18, 45, 78, protectedLine},  // line 30
            {24, 1, 16, AttributeOf(c.scheme.MenuPrompt)},  // "FILE: NEW RETURN"
            {24, 17, 80, normal},
            {25, 10, 66, normal},  // foot line
        };
        for (const Span& span : spans)
            for (int column = span.first; column <= span.last; ++column)
                EXPECT_EQ(AttributeAt(screen, span.row, column), span.attribute)
                    << "row " << span.row << " column " << column;
    }
}

// A page is opened from a layout of its fixed parts made once; the lines
// drawn one by one (Esc without a recalculation redraws them so) must look
// the same, on each opening, in both colour sets, with an amount that
// overflows its field too.
TEST(FormEditorTemplate, APageOpensAsItsLinesDrawnOneByOne) {
    for (const ColourScheme& scheme : {ColourSet, MonochromeSet}) {
        for (const double wages : {21500.0, 1e12}) {
            SCOPED_TRACE(&scheme == &ColourSet ? "colour set" : "monochrome set");
            SCOPED_TRACE(wages);
            testing::TestProgram program;
            program.chooseColours(scheme);
            program.state.taxReturn.values[static_cast<std::size_t>(Form1040::Line7)] = wages;
            const auto open = [&](std::vector<KeyText> keys) {
                for (const KeyText& key : keys) program.terminal.press(key);
                EditFormPage(program.state.screen, program.state.tables, program.state.taxReturn.values,
                             PageTitled("FORM 1040 PAGE 1"), {});
                return program.state.screen.console.page(program.state.screen.console.activePage());
            };
            const Page opened = open({Enter.text});
            EXPECT_EQ(open({Enter.text}), opened) << "opened again";
            EXPECT_EQ(open({Esc.text, Enter.text}), opened) << "the lines drawn one by one";
        }
    }
}

TEST_F(FormEditorTest, EscRecalculatesAndRedrawsTheLinesWithTheCursorOnTheFirstInputLine) {
    int recalculations = 0;
    program.state.attachments.escAction = [&] {
        ++recalculations;
        EXPECT_EQ(program.state.screen.console.colours(), program.state.screen.colours.NormalText);
        Value(ScheduleC::Line3) = Value(ScheduleC::Line1) - Value(ScheduleC::Line2);
    };
    // Scribbles over the title, a line and the foot line show what Esc redraws.
    program.state.attachments.helpAction = [&] {
        Console& console = program.state.screen.console;
        console.setColours(program.state.screen.colours.ActionText);
        for (const auto& [row, column] : {std::pair{1, 1}, std::pair{10, 10}, std::pair{25, 10}}) {
            console.placeCursor(row, column);
            console.writeText("SCRIBBLE", false);
        }
    };
    Edit("SCHEDULE C", Keys({"500", Down, "20", F1, Esc, "7"}));

    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(Value(ScheduleC::Line3), 480);
    EXPECT_EQ(CellsText(Screen(), 6, 5, 34), "   3 1 LESS 2               480.00");
    EXPECT_EQ(AttributeAt(Screen(), 6, 30), Attribute(&ColourScheme::ProtectedLine));
    // The cursor is back on line 1 with a fresh entry: 7 replaced 500.
    EXPECT_EQ(Value(ScheduleC::Line1), 7);
    EXPECT_EQ(Value(ScheduleC::Line2), 20);
    EXPECT_EQ(CursorFieldCells(), AmountField(4, 30));
    EXPECT_EQ(CellsText(Screen(), 5, 30, 9), "    20.00");
    // The lines and the foot line are drawn again; the title rows are not.
    EXPECT_EQ(CellsText(Screen(), 10, 5, 34), "   7 GROSS INCOME             0.00");
    EXPECT_EQ(CellsText(Screen(), 25, 10, 8), "ENTER to");
    EXPECT_EQ(CellsText(Screen(), 1, 1, 8), "SCRIBBLE");
}

TEST_F(FormEditorTest, HelpRedrawsNothingAndTheEntryGoesOn) {
    int helps = 0;
    program.state.attachments.helpAction = [&] {
        ++helps;
        program.state.screen.console.placeCursor(10, 10);
        program.state.screen.console.writeText("SCRIBBLE", false);
    };
    // ";" shares F1's code.
    Edit("SCHEDULE C", Keys({"1", F1, "2;3"}));
    EXPECT_EQ(helps, 2);
    EXPECT_EQ(Value(ScheduleC::Line1), 123);
    EXPECT_EQ(CellsText(Screen(), 10, 10, 8), "SCRIBBLE");
    EXPECT_EQ(CellsText(Screen(), 4, 30, 9), "   123.00");
}

TEST_F(FormEditorTest, WithNothingAttachedF1IsIgnoredAndEscStillRedraws) {
    Edit("SCHEDULE C", Keys({"1", F1, "2", Down, Esc, "3"}));
    EXPECT_EQ(Value(ScheduleC::Line1), 3);
    EXPECT_EQ(Value(ScheduleC::Line2), 0);
    EXPECT_EQ(CursorFieldCells(), AmountField(4, 30));
}

// Working out the standing recalculates the return, so it is asked once for
// each change: on entry, for each key that changes an amount, and after Esc,
// whose entry found before is the one already asked.
TEST_F(FormEditorTest, Row24AsksTheStandingOnceForEachChange) {
    struct Case {
        const char* name;
        std::vector<KeyText> keys;
        int asked;
        const char* row24;
    };
    const Case cases[] = {
        {"opened", {}, 1, "FILE: SMITH.TAX"},
        {"a digit, a point and moves", Keys({"5", ".", Down, Up}), 2, "CHECK LINE 1 GROSS RECEIPTS"},
        {"a digit on the next line, taken back", Keys({Down, "3\b"}), 3, "FILE: SMITH.TAX"},
        {"digits beyond the hundredths", Keys({".123"}), 3, "FILE: SMITH.TAX"},
        {"help", Keys({F1}), 1, "FILE: SMITH.TAX"},
        {"Esc puts right an entry found before it", Keys({"5", Esc}), 3, "CHECK LINE 1 GROSS RECEIPTS"},
        {"then the next change", Keys({"5", Esc, "7"}), 4, "FILE: SMITH.TAX"},
    };
    int asked = 0;
    program.state.attachments.standing = [&] {
        ++asked;
        return ReturnStanding{.fileName = "SMITH.TAX",
                              .entryToCheck = Value(ScheduleC::Line1) == 5 ? "1 GROSS RECEIPTS" : ""};
    };
    program.state.attachments.escAction = [&] { Value(ScheduleC::Line1) = 6; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.state.taxReturn.values.fill(0);
        asked = 0;
        Edit("SCHEDULE C", c.keys);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Trimmed(RowText(Screen(), 24)), c.row24);
    }
}

TEST_F(FormEditorTest, MenuItemsOneToNineOpenTheirPages) {
    AttachEverything(program.state);
    for (std::size_t item = 1; item <= FormPages.size(); ++item) {
        SCOPED_TRACE(::testing::Message() << "menu item " << item);
        program.terminal.press(Enter.text);
        program.state.attachments.menuActions[static_cast<MenuItem>(item)]();
        EXPECT_EQ(Trimmed(CellsText(Screen(), 1, 30, 51)), FormPages[item - 1].title);
    }
}

// The editor's own keys are whole keys: an extended key whose code is a
// letter's does nothing. The typing on a line is one step for undo once the
// cursor leaves it, or when u is pressed on it; the page may be a copy.
TEST_F(FormEditorTest, OwnKeysAreWholeKeysAndEachLineLeftIsOneStep) {
    std::vector<AmountChange> steps;
    int undos = 0;
    const FormEditorHooks hooks{.amountLeft = [&](const AmountChange& change) { steps.push_back(change); },
                                .undo =
                                    [&] {
                                        ++undos;
                                        return HistoryMove{.index = -1, .text = "UNDONE"};
                                    }};
    const FormPage copy = PageTitled("FORM 1040 PAGE 1");
    for (const KeyText& key : Keys({Down, Down, "215", Down, Up, "3", Down})) program.terminal.press(key);
    for (const char letter : {'u', 'g', 'n', '/', '\x12'}) program.terminal.press(ExtendedKey(letter));
    for (const KeyText& key : Keys({Up, "4", "u", "/", "refunds\r", Enter})) program.terminal.press(key);
    EditFormPage(program.state.screen, program.state.tables, program.state.taxReturn.values, copy, hooks);
    EXPECT_TRUE(program.terminal.keys.empty());
    EXPECT_EQ(undos, 1);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].index, Form1040::Line7);
    EXPECT_EQ(steps[0].before, 0);
    EXPECT_EQ(steps[0].after, 215);
    EXPECT_EQ(steps[1].after, 3);
    EXPECT_EQ(steps[2].before, 3) << "u on the line keeps its typing as a step first";
    EXPECT_EQ(steps[2].after, 4);
    EXPECT_EQ(CursorFieldCells(), AmountField(10, 30)) << "found on the copy: line 10 TAX REFUNDS";
    EXPECT_EQ(Trimmed(RowText(Screen(), 25)), "         ENTER to return to menu    ESC to calculate   F1 for help");
}

}  // namespace
}  // namespace tax1989
