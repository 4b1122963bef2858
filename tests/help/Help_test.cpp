// Help screens: the topic menu on page 2, the topic texts on page 3, and page 1 left untouched.
#include "help/Help.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;
using testing::TestProgram;

// An 80-character row holding the text from the given column.
std::string RowWith(int column, std::string_view text) {
    // Columns count from 1, so column 6 means 5 blanks in front. The resize pads a short row but
    // also cuts a long one without a word, so the text given must fit.
    std::string row(static_cast<std::size_t>(column - 1), ' ');
    row += text;
    row.resize(PageColumns, ' ');
    return row;
}

std::string Blank() { return std::string(PageColumns, ' '); }

// A form page as the editor leaves it: text in NormalText, protected lines,
// and the highlighted amount field under the cursor inside the help box's area.
void DrawFormPage(ProgramState& state) {
    Console& console = state.screen.console;
    console.showPages(NormalPage, NormalPage);
    console.setColours(state.screen.colours.NormalText);
    console.clearScreen();
    console.placeCursor(1, 30);
    console.writeText("SCHEDULE C", false);
    for (int row = 3; row <= 24; ++row) {
        // Rows 3, 6, 9 and so on up to 24 are protected lines, which gives the area under the help
        // box cells of two different attributes.
        console.setColours(row % 3 == 0 ? state.screen.colours.ProtectedLine : state.screen.colours.NormalText);
        console.placeCursor(row, 1);
        // The amount depends on the row, 300.25 in row 3 and 2400.25 in row 24, so a page put back
        // one row off does not compare equal.
        console.writeFormatted("\\  \\ \\                 \\ ######.##",
                               {"1", "GROSS RECEIPTS AND SALES", 100.0 * row + 0.25}, false);
        console.placeCursor(row, 40);
        // This text runs from column 40 to 68, across the right edge of the help box at column 59,
        // so the box cuts through it.
        console.writeText("CARRIED FROM ANOTHER SCHEDULE", false);
    }
    console.placeCursor(25, 1);
    console.writeText("ESC CALCULATES  ENTER RETURNS TO MENU  F1 HELP", false);
    // CursorField is left as the current colour on purpose of the tests below: help that ran
    // leaves NormalText behind, while disabled help must leave this one.
    console.setColours(state.screen.colours.CursorField);
    console.placeCursor(16, 27);
    console.writeFormatted("######.##", {1234.5}, false);
}

struct HelpRun : ::testing::Test {
    void SetUp() override { Prepare(ColourSet); }
    // The page and the cursor are copied after drawing and before help runs; they are what the
    // tests compare with afterwards.
    void Prepare(const ColourScheme& scheme) {
        program.chooseColours(scheme);
        DrawFormPage(program.state);
        formPage = console().page(NormalPage);
        cursorRow = console().cursorRow();
        cursorColumn = console().cursorColumn();
    }
    Console& console() { return program.state.screen.console; }
    // Runs help until it waits for a key that was not scripted.
    void RunUntilScriptEnds() { EXPECT_THROW(showHelp(program.state.screen), ScriptEnded); }

    TestProgram program;
    Page formPage{};
    int cursorRow = 0, cursorColumn = 0;
};

TEST_F(HelpRun, TopicMenuLiesOverACopyOfTheFormPage) {
    RunUntilScriptEnds();

    EXPECT_EQ(console().activePage(), HelpMenuPage);
    EXPECT_EQ(console().visiblePage(), HelpMenuPage);
    const Page& menu = console().page(HelpMenuPage);
    EXPECT_EQ(program.terminal.shownPage, menu) << "the menu is presented before help waits for a topic";

    const std::uint8_t box = AttributeOf(ColourSet.ActionText);
    for (int row = 1; row <= PageRows; ++row)
        for (int column = 1; column <= PageColumns; ++column) {
            // The box is 11 rows by 40 columns. Outside it whole cells must equal the form page,
            // character and attribute; inside it only the attribute is checked here and the text
            // follows below.
            const bool inBox = row >= 12 && row <= 22 && column >= 20 && column <= 59;
            const Cell& cell = menu[row - 1][column - 1];
            if (inBox)
                EXPECT_EQ(cell.attribute, box) << "row " << row << " column " << column;
            else
                EXPECT_EQ(cell, formPage[row - 1][column - 1]) << "row " << row << " column " << column;
        }

    // All 11 rows of the box are listed, the empty ones too, so form text left behind in any of
    // them is found.
    const std::vector<std::pair<int, std::string_view>> boxRows{
        {12, ""},
        {13, "    HELP AVAILABLE:"},
        {14, "1   keys to use"},
        {15, "2   values you cannot input"},
        {16, "3   what if's"},
        {17, "4   saving files"},
        {18, "5   common problems"},
        {19, ""},
        {20, "*** YOU MUST HIT 1,2,3,4 OR 5 NOW***"},
        {21, ""},
        {22, ""},
    };
    for (const auto& [row, text] : boxRows) {
        // The text starts 2 columns into the box, at column 22 of the screen, and is padded to the
        // full 40 columns.
        std::string expected = "  " + std::string(text);
        expected.resize(40, ' ');
        EXPECT_EQ(CellsText(menu, row, 20, 40), expected) << "row " << row;
    }
    EXPECT_EQ(console().page(NormalPage), formPage);
}

TEST_F(HelpRun, OnlyTheOrdinaryDigitsOneToFiveChooseATopic) {
    RunUntilScriptEnds();
    // The menu as it looks with no key pressed, kept for comparison with the run below.
    const Page menuWithoutKeys = console().page(HelpMenuPage);

    // Extended keys 49 to 53 share their codes with the digits '1' to '5'.
    TestProgram again;
    again.chooseColours();
    DrawFormPage(again.state);
    // Every key before the last must be ignored. If an extended key such as 49 were taken for '1',
    // topic 1 would open and the remaining keys would go to its prompt.
    again.terminal.press({OrdinaryKey('\x1b'), OrdinaryKey('\r'), OrdinaryKey('0'), OrdinaryKey('6'), OrdinaryKey('a'),
                          OrdinaryKey(' '), OrdinaryKey(','), ExtendedKey(ScanCode::F1), ExtendedKey(ScanCode::Down),
                          ExtendedKey(49), ExtendedKey(50), ExtendedKey(51), ExtendedKey(52), ExtendedKey(53),
                          OrdinaryKey('3')});
    EXPECT_THROW(showHelp(again.state.screen), ScriptEnded);

    EXPECT_TRUE(again.terminal.keys.empty());
    // The refused keys may leave no trace on the menu, such as an echoed character.
    EXPECT_EQ(again.state.screen.console.page(HelpMenuPage), menuWithoutKeys);
    EXPECT_EQ(again.state.screen.console.activePage(), HelpTextPage);
    // Row 10 holds the first line of topic 3, which shows that the final '3' made the choice and
    // none of the extended keys did.
    EXPECT_EQ(RowText(again.state.screen.console.page(HelpTextPage), 10),
              RowWith(6, "TO DO WHAT IF'S, SAVE THE DATA TO A FILE."));
}

struct TopicCase {
    char key;
    std::vector<std::string_view> lines;  // from row 10: the first at column 6, the rest at column 1
};

// GoogleTest finds this overload by the type of the argument and uses it to name the case in its
// messages.
void PrintTo(const TopicCase& topic, std::ostream* out) { *out << "topic " << topic.key; }

class HelpTopic : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopic, ShowsItsLinesOnPageThreeAndAsksForReturn) {
    const TopicCase& topic = GetParam();
    TestProgram program;
    program.chooseColours();
    DrawFormPage(program.state);
    // One key opens the topic and no answer follows, so help stops at the prompt with the text
    // still on the page.
    program.terminal.press(OrdinaryKey(topic.key));
    EXPECT_THROW(showHelp(program.state.screen), ScriptEnded);

    const Console& console = program.state.screen.console;
    EXPECT_EQ(console.activePage(), HelpTextPage);
    EXPECT_EQ(console.visiblePage(), HelpTextPage);
    const Page& text = console.page(HelpTextPage);
    EXPECT_EQ(program.terminal.shownPage, text);

    // One entry more than there are rows, so that the index is the row number; entry 0 is unused.
    // Rows not set below must be blank.
    std::vector<std::string> expected(PageRows + 1, Blank());
    // The longest topic has 8 lines and fills rows 10 to 17, well clear of the prompt in row 23.
    // Most later lines begin with 5 blanks of their own and so line up with the first at column 6.
    for (std::size_t i = 0; i < topic.lines.size(); ++i) expected[10 + i] = RowWith(i == 0 ? 6 : 1, topic.lines[i]);
    expected[23] = RowWith(50, "HIT RETURN WHEN READY? ");
    for (int row = 1; row <= PageRows; ++row) EXPECT_EQ(RowText(text, row), expected[row]) << "row " << row;
    for (int row = 1; row <= PageRows; ++row)
        for (int column = 1; column <= PageColumns; ++column)
            ASSERT_EQ(AttributeAt(text, row, column), AttributeOf(ColourSet.ActionText))
                << "row " << row << " column " << column;
    EXPECT_EQ(console.cursorRow(), 23);
    // The prompt is 23 characters with its closing blank, so from column 50 it ends at 72 and the
    // answer starts at 73.
    EXPECT_EQ(console.cursorColumn(), 73);
}

INSTANTIATE_TEST_SUITE_P(
    AllTopics, HelpTopic,
    ::testing::Values(
        TopicCase{'1',
                  {"USE ARROWS   to move cursor,  cursor cannot move to colored box",
                   "     ESC          calculates all numbers", "     RETURN       always gets you back to menu",
                   "     -            changes sign from + to - or - to +", "SHIFT PRINT       to print a screen",
                   "     F1           gets you help screens"}},
        TopicCase{'2',
                  {"ANY NUMBER IN A HIGHLIGHTED COLOR CANNOT BE INPUT", "     IT IS CALCULATED BY THE PROGRAM OR COMES",
                   "     FROM ANOTHER FORM.  GO TO THE APPROPRIATE FORM"}},
        TopicCase{'3',
                  {"TO DO WHAT IF'S, SAVE THE DATA TO A FILE.", "     NOW CHANGE WHATEVER FACTORS YOU WANT.",
                   "     SAVE AS MANY FILES AS YOU LIKE."}},
        TopicCase{
            '4',
            {"TO SAVE A FILE ENTER A NAME TO IDENTIFY THE DATA", "     LIKE SMITH OR JONES, ETC.  ALL OF THE DATA",
             "     FILES END IN '.TAX'.  YOU DON'T HAVE TO ADD '.TAX'", "     THE PROGRAM WILL DO IT FOR YOU.",
             "     TO SAVE SMITH TO DRIVE A ENTER 'A:SMITH'",
             "                   TO C:\\ANYTHING\\ ENTER 'C:\\ANYTHING\\SMITH'", "     YOU LOAD FILES THE SAME WAY"}},
        // Row 16 is 73 characters long; a wrap would push row 17 down.
        TopicCase{'5',
                  {"MY TAXS COME OUT WRONG?", "     CHECK PAGE 1 OF 1040 TO SEE IF 65+, FILING STATUS OR EXEMPTIONS",
                   "     ARE PROPERLY COMPLETED.  65+ REFERS TO YOUR AGE AND IS 1",
                   "     IF YOUR 65 YEARS OLD OR OLDER AND 2 IF FILING JOINTLY",
                   "     AND YOUR WIFE IS ALSO 65.  IF YOUR WIFE IS 65 AND YOUR YOUNGER,",
                   "     INPUT 1.  FILING STATUS IS 1 FOR SINGLE, 2 IS MARRIED JOINT RETURN",
                   "     3 IS MARRIED SEPARATE RETURN, 4 IS HEAD OF HOUSEHOLD AND 5 FOR WIDOW",
                   "     EXEMPTIONS ARE ALSO INPUT ON PAGE 1"}}),
    [](const ::testing::TestParamInfo<TopicCase>& param) { return std::string("Topic") + param.param.key; });

// The keys cover one whole visit to help, from the topic menu to the answer that leaves the topic.
struct RoundTripCase {
    std::string_view name;
    std::vector<KeyText> keys;
};

void PrintTo(const RoundTripCase& trip, std::ostream* out) { *out << trip.name; }

class HelpRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(HelpRoundTrip, PutsThePageBackCellForCell) {
    TestProgram program;
    program.chooseColours();
    DrawFormPage(program.state);
    const Page formPage = program.state.screen.console.page(NormalPage);
    for (const KeyText& key : GetParam().keys) program.terminal.press(key);

    // Help has to return by itself here. If it asked for one key more than the script holds,
    // ScriptEnded would come out of this call and fail the test.
    showHelp(program.state.screen);

    const Console& console = program.state.screen.console;
    EXPECT_TRUE(program.terminal.keys.empty()) << "help returns only after the answer";
    EXPECT_EQ(console.page(NormalPage), formPage);
    EXPECT_EQ(console.activePage(), NormalPage);
    EXPECT_EQ(console.visiblePage(), NormalPage);
    // The page was drawn with CursorField as the last colour, yet help leaves NormalText, so a
    // caller that needs another colour must set it again.
    EXPECT_EQ(console.colours(), ColourSet.NormalText);
    // The topic page is left blank in the help colours, so no text of this topic is there at the
    // next visit.
    const std::uint8_t cleared = AttributeOf(ColourSet.ActionText);
    for (int row = 1; row <= PageRows; ++row) {
        EXPECT_EQ(RowText(console.page(HelpTextPage), row), Blank()) << "row " << row;
        for (int column = 1; column <= PageColumns; ++column)
            ASSERT_EQ(AttributeAt(console.page(HelpTextPage), row, column), cleared);
    }
    // The highlighted amount field shows as before, though the colours are NormalText now.
    EXPECT_EQ(AttributeAt(console.page(NormalPage), 16, 27), AttributeOf(ColourSet.CursorField));
}

// In the refused answer case Esc and extended key 52 are ignored although 52 is the code of '4';
// then '4' opens its topic, "A,B" with Enter is not accepted because of the comma, and the next
// Enter alone is. In the click case the first click lies on the row of topic 1 but opens nothing,
// so '2' chooses, X is typed and the second click ends the answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, HelpRoundTrip,
    ::testing::Values(RoundTripCase{"EmptyAnswer", {OrdinaryKey('1'), OrdinaryKey('\r')}},
                      RoundTripCase{"TypedAnswer",
                                    {OrdinaryKey('5'), OrdinaryKey('O'), OrdinaryKey('K'), OrdinaryKey('\r')}},
                      RoundTripCase{"IgnoredKeysThenRefusedAnswer",
                                    {OrdinaryKey('\x1b'), ExtendedKey(52), OrdinaryKey('4'), OrdinaryKey('A'),
                                     OrdinaryKey(','), OrdinaryKey('B'), OrdinaryKey('\r'), OrdinaryKey('\r')}},
                      // A click on the topic menu chooses nothing; on the topic's page it is Enter.
                      RoundTripCase{"ClicksGoOnFromTheTopicOnly",
                                    {MouseClickKey(14, 20), OrdinaryKey('2'), OrdinaryKey('X'), MouseClickKey(3, 70)}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return std::string(param.param.name); });

TEST_F(HelpRun, DisabledHelpChangesNothing) {
    program.state.screen.helpDisabled = true;
    const Page helpMenu = console().page(HelpMenuPage);
    const Page helpText = console().page(HelpTextPage);
    // A valid topic key lies ready, so help that read keys in spite of the setting would take it
    // and the count below would drop to 0.
    program.terminal.press(OrdinaryKey('1'));

    showHelp(program.state.screen);

    EXPECT_EQ(program.terminal.keys.size(), 1u) << "no key is read";
    EXPECT_EQ(console().page(NormalPage), formPage);
    EXPECT_EQ(console().page(HelpMenuPage), helpMenu);
    EXPECT_EQ(console().page(HelpTextPage), helpText);
    EXPECT_EQ(console().activePage(), NormalPage);
    EXPECT_EQ(console().visiblePage(), NormalPage);
    // Unlike after a real visit, the colours and the cursor also stay as the form page left them.
    EXPECT_EQ(console().colours(), ColourSet.CursorField);
    EXPECT_EQ(console().cursorRow(), cursorRow);
    EXPECT_EQ(console().cursorColumn(), cursorColumn);
}

TEST(HelpMonochrome, TheBoxIsABlankAreaOverTheFormPage) {
    TestProgram program;
    program.chooseColours(MonochromeSet);
    DrawFormPage(program.state);
    EXPECT_THROW(showHelp(program.state.screen), ScriptEnded);

    const Page& menu = program.state.screen.console.page(HelpMenuPage);
    // The form drew text in these rows; all cells of the box must have lost both its attributes
    // and, as the two text checks show, its characters.
    for (int row = 12; row <= 22; ++row)
        for (int column = 20; column <= 59; ++column)
            ASSERT_EQ(AttributeAt(menu, row, column), 0x07) << "row " << row << " column " << column;
    EXPECT_EQ(CellsText(menu, 12, 20, 40), std::string(40, ' '));
    EXPECT_EQ(CellsText(menu, 14, 20, 40), "  1   keys to use                       ");
    // Outside the box the protected lines keep their reverse video.
    EXPECT_EQ(AttributeAt(menu, 9, 1), AttributeOf(MonochromeSet.ProtectedLine));
}

TEST(HelpAttachment, FOneInTheEditorRunsHelp) {
    TestProgram program;
    program.chooseColours();
    DrawFormPage(program.state);
    const Page formPage = program.state.screen.console.page(NormalPage);
    AttachEverything(program.state);
    // A topic and an empty answer make a complete visit, so the action returns instead of running
    // out of keys.
    program.terminal.press({OrdinaryKey('2'), OrdinaryKey('\r')});

    // Checked with ASSERT so that a missing action ends the test here and is not called on the
    // next line.
    ASSERT_TRUE(program.state.attachments.helpAction);
    program.state.attachments.helpAction();

    EXPECT_TRUE(program.terminal.keys.empty());
    EXPECT_EQ(program.state.screen.console.page(NormalPage), formPage);
    EXPECT_EQ(program.state.screen.console.activePage(), NormalPage);
}

}  // namespace
}  // namespace tax1989
