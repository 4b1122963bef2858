// Title screens: the logo animation frame by frame, its pacing, and the two instruction screens.
#include "ui/TitleScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "support/TestProgram.h"
#include "ui/Program.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CapturingPrinter;
using testing::RowText;

// Keeps each pause and the page the terminal was showing when it began.
class RecordingClock : public Clock {
public:
    // Keeps a reference, so the terminal must outlive the clock.
    explicit RecordingClock(const ScriptedTerminal& shown) : terminal(shown) {}
    // A fixed default value, so that no result depends on the day of the run.
    DateAndTime now() override { return {}; }
    // Returns at once instead of waiting. Each call adds one entry to all three vectors, so the
    // same index in each describes the same pause.
    void pause(std::chrono::milliseconds duration) override {
        pauses.push_back(duration);
        // Stores a copy of the page, so later drawing cannot change the frames already kept.
        frames.push_back(terminal.shownPage);
        presentsBefore.push_back(terminal.presentCount);
    }

    const ScriptedTerminal& terminal;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<Page> frames;
    std::vector<int> presentsBefore;
};

// Start-up's state when the title step runs: page 1, NormalText set, screen cleared.
struct TitleRun {
    // Sets up the screen by hand because these tests call the title screens directly, without the
    // start-up that comes before them.
    explicit TitleRun(const ColourScheme& scheme = ColourSet) {
        state.screen.colours = scheme;
        state.screen.console.showPages(NormalPage, NormalPage);
        state.screen.console.setColours(scheme.NormalText);
        state.screen.console.clearScreen();
    }
    // Runs the title screens until they wait for a key that was not scripted.
    void RunUntilScriptEnds() { EXPECT_THROW(showTitleScreens(state.screen.console, clock), ScriptEnded); }
    // The console's own page, as opposed to the page the terminal was last shown.
    const Page& screen() const { return state.screen.console.page(NormalPage); }

    // Declaration order matters: the clock refers to the terminal, the platform is built from
    // terminal, printer and clock, and the state from the platform. Members are constructed in
    // this order, so moving one up would hand out a reference to an object not yet built.
    ScriptedTerminal terminal;
    RecordingClock clock{terminal};
    CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state{platform};
};

// Builds a full-width row with the text starting at a column counted from 1. RowWith(58, "HIT
// ENTER WHEN READY? ") is 57 blanks, 22 characters and one more blank. Text running past the last
// column is cut by the resize.
std::string RowWith(int column, std::string_view text) {
    std::string row(static_cast<std::size_t>(column - 1), ' ');
    row += text;
    row.resize(PageColumns, ' ');
    return row;
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Rows and columns count from 1 as on the screen, while the page's arrays count from 0. There is
// no range check, so callers must stay within the page.
char CharacterAt(const Page& page, int row, int column) {
    return static_cast<char>(page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character);
}

// Reads from top to bottom, so the character of row r stands at index r - 1.
std::string ColumnText(const Page& page, int column) {
    std::string text;
    for (int row = 1; row <= PageRows; ++row) text.push_back(CharacterAt(page, row, column));
    return text;
}

const std::string Banner = "Z O K M E R E";

// The pace is checked by its total and its evenness, not by a fixed pause. With 36 equal pauses in
// whole milliseconds, 39 to 44 pass: 36 x 39 is 1404 and 36 x 44 is 1584, while 45 would give
// 1620.
TEST(TitleAnimation, ThirtySixStepsEachPresentedThenPacedEvenly) {
    TitleRun run;
    run.RunUntilScriptEnds();

    ASSERT_EQ(run.clock.pauses.size(), 36u);
    std::chrono::milliseconds total{0};
    for (std::size_t i = 0; i < run.clock.pauses.size(); ++i) {
        EXPECT_EQ(run.clock.pauses[i], run.clock.pauses[0]) << "step " << i;
        // The count must rise by exactly one per step, so a step that presented twice, or anything
        // presented before the first step, fails here.
        EXPECT_EQ(run.clock.presentsBefore[i], static_cast<int>(i) + 1) << "one present before the pause of step " << i;
        total += run.clock.pauses[i];
    }
    EXPECT_GE(total.count(), 1400);
    EXPECT_LE(total.count(), 1600);
}

// A key ends the pauses at once; the animation is still drawn to its end
// and the key answers the first instruction question.
TEST(TitleAnimation, AKeyEndsThePacingAndStaysForTheQuestions) {
    struct Case {
        const char* name;
        // Counts presented frames from 1. A key arriving with frame 10 leaves nine pauses, since
        // only the frames before it were paced.
        int arrivesAtFrame;
        std::size_t pauses;
    };
    const Case cases[] = {
        {"typed ahead", 0, 0},
        {"typed while the tenth frame shows", 10, 9},
        {"typed after the animation", 37, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleRun run;
        run.terminal.press(OrdinaryKey('\r'));
        run.terminal.keysArriveAtFrame = c.arrivesAtFrame;
        run.RunUntilScriptEnds();
        EXPECT_EQ(run.clock.pauses.size(), c.pauses);
        // A lower bound, because the instruction screens that follow are presented too.
        EXPECT_GE(run.terminal.presentCount, 36) << "every step drawn";
        // This line belongs to the second instruction screen, so seeing it shows that the key was
        // left for the first question and not used up by the animation.
        EXPECT_EQ(RowText(run.screen(), 2), RowWith(10, "The instructions are easy.  Just follow the menus."));
    }
}

// Goes through the whole program instead of the title alone. All answers are scripted before it
// starts, so a key is waiting from the first frame; here the clock's pauses member is a plain
// count.
TEST(TitleAnimation, KeysTypedAheadReachTheMenuWithoutAPause) {
    testing::TestProgram program;
    AttachEverything(program.state);
    program.terminal.answer("Y");
    program.terminal.answer("");
    program.terminal.answer("");
    EXPECT_THROW(runProgram(program.state), ScriptEnded);
    EXPECT_EQ(program.clock.pauses, 0);
    // Index 15 and length 47 select columns 16 to 62 of the bottom row.
    EXPECT_EQ(RowText(program.terminal.shownPage, 25).substr(15, 47),
              "INPUT first letter  or use ARROWS and hit ENTER");
}

// The side letters go through a cycle of six positions, six times in 36 frames. In frame 7 the
// step is 1, so the groups start at rows 3, 8, 13 and 18.
TEST(TitleAnimation, SideLettersMoveDownOneRowPerStepAndNothingScrolls) {
    TitleRun run;
    run.RunUntilScriptEnds();
    ASSERT_EQ(run.clock.frames.size(), 36u);

    for (std::size_t frame = 0; frame < run.clock.frames.size(); ++frame) {
        const Page& page = run.clock.frames[frame];
        const int step = static_cast<int>(frame % 6);
        // Leaves out columns 1 and 80, since the side letters pass through row 13 there; at step 1
        // the third group starts on it.
        EXPECT_EQ(RowText(page, 13).substr(1, 78), RowWith(25, Banner).substr(1, 78)) << "frame " << frame;
        for (int column : {1, 80})
            for (int groupStart : {2, 7, 12, 17}) {
                const int r = groupStart + step;
                std::string group;
                // Reads one row above and one below the three letters. The blank above shows that
                // the Z of the previous step was erased when the group moved down.
                for (int row = r - 1; row <= r + 3; ++row) group.push_back(CharacterAt(page, row, column));
                EXPECT_EQ(group, " ZOK ") << "frame " << frame << " column " << column << " rows from " << r - 1;
            }
    }
}

// Each band is 80 characters: 19 groups of four and four blanks at the top, and 18 groups between
// two runs of four blanks at the bottom.
TEST(TitleAnimation, FirstStepDrawsBothBandsUnshifted) {
    TitleRun run;
    run.RunUntilScriptEnds();
    // Leaves the test when nothing was recorded, because front() on an empty vector is undefined.
    ASSERT_FALSE(run.clock.frames.empty());
    const Page& first = run.clock.frames.front();

    EXPECT_EQ(RowText(first, 1), Repeat(" ZOK", 19) + "    ");
    EXPECT_EQ(RowText(first, 25), "    " + Repeat(" ZOK", 18) + "    ");
}

// Compared with the first step, both bands stand two columns further right, and the Z that began
// each of them is still in its old place, at column 2 above and column 6 below. The side letters
// are at step 5, the end of their cycle.
TEST(TitleAnimation, LastStepLeavesTheTitleScreen) {
    TitleRun run;
    run.RunUntilScriptEnds();
    ASSERT_FALSE(run.clock.frames.empty());
    const Page& last = run.clock.frames.back();

    EXPECT_EQ(RowText(last, 1), " Z" + Repeat(" ZOK", 19) + "  ");
    EXPECT_EQ(RowText(last, 25), "     Z" + Repeat(" ZOK", 18) + "  ");
    const std::string side = "      ZOK  ZOK  ZOK  ZOK ";  // rows 7-9, 12-14, 17-19, 22-24
    EXPECT_EQ(ColumnText(last, 1), side);
    EXPECT_EQ(ColumnText(last, 80), side);
    // Rows 1 and 25 are left out because they hold the bands, checked above.
    for (int row = 2; row <= 24; ++row) {
        const std::string inside = RowText(last, row).substr(1, 78);
        EXPECT_EQ(inside, row == 13 ? RowWith(25, Banner).substr(1, 78) : std::string(78, ' ')) << "row " << row;
    }
}

struct SchemeCase {
    std::string_view name;
    ColourScheme scheme;
    std::uint8_t attribute;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the case. It must stay in the same namespace as SchemeCase.
void PrintTo(const SchemeCase& c, std::ostream* out) { *out << c.name; }

// Adds nothing of its own; it only carries the parameter to the test.
class TitleColours : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(TitleColours, EveryTitleScreenIsInNormalText) {
    const SchemeCase& c = GetParam();
    // ASSERT_EQ needs a function returning void and leaves only this lambda. One wrong cell
    // therefore ends the scan of its page without flooding the output, and the next page is still
    // checked.
    auto expectAll = [&](const Page& page, std::string_view which) {
        for (int row = 1; row <= PageRows; ++row)
            for (int column = 1; column <= PageColumns; ++column)
                ASSERT_EQ(AttributeAt(page, row, column), c.attribute)
                    << which << " row " << row << " column " << column;
    };
    TitleRun run(c.scheme);
    // Answers the first question, so the run ends on the second instruction screen. Were it there
    // from the start, no step would pause, the clock would keep no frames and there would be no
    // title page to check.
    run.terminal.press(OrdinaryKey('\r'));
    run.terminal.keysArriveAtFrame = 37;  // after the title's 36 frames, which are paced
    run.RunUntilScriptEnds();

    ASSERT_FALSE(run.clock.frames.empty());
    expectAll(run.clock.frames.back(), "title");
    expectAll(run.screen(), "second instructions");
}

INSTANTIATE_TEST_SUITE_P(Schemes, TitleColours,
                         ::testing::Values(SchemeCase{"GreenOnBlue", ColourSet, 0x12},
                                           SchemeCase{"WhiteOnBlack", MonochromeSet, 0x07}),
                         [](const ::testing::TestParamInfo<SchemeCase>& param) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// Rows that must read exactly so; every row not named is blank.
void ExpectScreen(const Page& page, const std::vector<std::pair<int, std::string>>& rows) {
    // One entry more than there are rows, so that the index is the row number; entry 0 is not
    // used.
    std::vector<std::string> expected(PageRows + 1, std::string(PageColumns, ' '));
    // Whole rows are compared, so each text must already be padded to the full width, as RowWith
    // does.
    for (const auto& [row, text] : rows) expected[static_cast<std::size_t>(row)] = text;
    for (int row = 1; row <= PageRows; ++row) EXPECT_EQ(RowText(page, row), expected[row]) << "row " << row;
}

TEST(InstructionScreens, FirstScreenAsksAtRowTwentyFour) {
    TitleRun run;
    run.RunUntilScriptEnds();
    const Page& page = run.screen();
    // The finished page must have reached the terminal before the program waits for a key.
    EXPECT_EQ(run.terminal.shownPage, page);

    // The notice and contact lines are ours to word; they stand in their places.
    EXPECT_NE(RowText(page, 1).substr(9).find("TAX YEAR 1989"), std::string::npos);
    // Cutting the row to ten characters makes a later start give npos, so the text must begin
    // exactly at column 10.
    for (int row : {1, 2}) EXPECT_EQ(RowText(page, row).substr(0, 10).find_first_not_of(' '), 9u) << "row " << row;
    for (int row : {4, 5, 6}) EXPECT_EQ(RowText(page, row).find_first_not_of(' '), 19u) << "row " << row;

    // The rows with free wording are compared with themselves and so pass here; only the checks
    // above cover them. The list still has to name them, or they would be expected blank.
    ExpectScreen(page, {
                           {1, RowText(page, 1)},
                           {2, RowText(page, 2)},
                           {4, RowText(page, 4)},
                           {5, RowText(page, 5)},
                           {6, RowText(page, 6)},
                           {10, RowWith(10, "THIS PROGRAM HELPS TO PERFORM THE CALCULATIONS")},
                           {12, RowWith(10, "NEEDED TO COMPLETE FEDERAL TAX FORM 1040 AND")},
                           {14, RowWith(10, "SCHEDULES A, B AND C")},
                           {16, RowWith(10, " *** NOT RESPONSIBLE FOR THE ACCURACY OF ANY CALCULATIONS ***")},
                           {20, RowWith(20, "set caps lock to 'CAPS LOCK ON'")},
                           {22, RowWith(20, "to input minus number: enter # followed by '-'")},
                           {24, RowWith(58, "HIT ENTER WHEN READY? ")},
                       });
}

// One empty answer gets past the first screen, and the run then stops at the second question.
// Nothing of the first screen may remain, since rows not listed must be blank.
TEST(InstructionScreens, SecondScreenAfterTheFirstAnswer) {
    TitleRun run;
    run.terminal.answer("");
    run.RunUntilScriptEnds();

    ExpectScreen(run.screen(), {
                                   {2, RowWith(10, "The instructions are easy.  Just follow the menus.")},
                                   {4, RowWith(10, "Certain lines you cannot input.  These lines are")},
                                   {6, RowWith(10, "calculated or come from other schedules.  Your")},
                                   {8, RowWith(10, "cursor will skip over them.  If they are not cal-")},
                                   {10, RowWith(10, "culated goto the proper schedule to input (schedule")},
                                   {12, RowWith(10, "A for interest and dividends, C for business income,")},
                                   {14, RowWith(10, "1040 P-1 for filing status, exemptions and over 65, etc.)")},
                                   {16, RowWith(10, "If you need forms not covered by the program, complete")},
                                   {18, RowWith(10, "manually and input the result on the appropriate line.")},
                                   {20, RowWith(10, "To get names on printed schedules, save file with the")},
                                   {22, RowWith(10, "name you want.  Multi-files lets you do numerous returns.")},
                                   {24, RowWith(58, "HIT ENTER WHEN READY? ")},
                               });
}

// Two questions take three answers, because the refused one does not count.
TEST(InstructionScreens, ReturnAfterTheSecondAnswerWhateverWasTyped) {
    TitleRun run;
    run.terminal.answer("A,B");  // refused: asked again
    run.terminal.answer("");
    run.terminal.answer("anything at all");
    AttachEverything(run.state);
    ASSERT_TRUE(run.state.attachments.titleScreenStep);

    // Has to return normally. A third question would find no key left, throw ScriptEnded and fail
    // the test.
    run.state.attachments.titleScreenStep();

    EXPECT_TRUE(run.terminal.keys.empty()) << "both questions answered, the refused answer asked again";
}

}  // namespace
}  // namespace tax1989
