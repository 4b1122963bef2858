// The failure screen: its three fixed lines, the Enter question, and the colours it clears in.
#include <gtest/gtest.h>

#include <string>

#include "session/ErrorRecovery.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

TEST(ErrorRecovery, ShowsTheFixedLinesAndWaitsForEnter) {
    testing::TestProgram program;
    Console& console = program.state.screen.console;
    console.setColours(ColourSet.ActionText);
    // Row 3 is not a row the failure screen writes, so text still there afterwards would mean the
    // screen was not cleared.
    console.placeCursor(3, 5);
    console.writeText("left over from the failed action", false);
    // Scripted before the call, which reads it at the question. The typed text is echoed there but
    // has no other effect, and an empty key queue afterwards shows that the answer was consumed.
    program.terminal.answer("ignored");
    recoverFromFailure(program.state.screen.console);
    EXPECT_TRUE(program.terminal.keys.empty());

    const Page& screen = console.page(console.activePage());
    struct Line {
        int row;
        int column;
        std::string text;
    };
    const Line lines[] = {
        {15, 20, "AN ERROR WAS ENCOUNTERED"},
        {17, 20, "MOST LIKELY A BAD FILE NAME OR"},
        {19, 20, "A DRIVE OR THE PRINTER WASN'T READY"},
        {23, 30, "HIT ENTER TO CONTINUE? ignored"},
    };
    for (const Line& line : lines) {
        // Columns count from 1, so text at column 20 follows 19 blanks. Padding to the full width
        // makes the comparison catch stray characters on either side.
        std::string expected(static_cast<std::size_t>(line.column - 1), ' ');
        expected += line.text;
        expected.resize(PageColumns, ' ');
        EXPECT_EQ(RowText(screen, line.row), expected) << "row " << line.row;
    }
    EXPECT_EQ(RowText(screen, 3), std::string(PageColumns, ' ')) << "the screen is cleared first";
    // Cell 1,1 carries no message, so its colour comes from the clearing; cell 15,20 is the first
    // letter of the error text.
    EXPECT_EQ(AttributeAt(screen, 1, 1), AttributeOf(ColourSet.ActionText));
    EXPECT_EQ(AttributeAt(screen, 15, 20), AttributeOf(ColourSet.ActionText));
}

}  // namespace
}  // namespace tax1989
