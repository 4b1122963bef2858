// The variable list: golden bytes, the rows that show its rules, and two lists in a row.
#include "files/VariableList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "model/LineNames.h"

namespace tax1989 {
namespace {

using testing::PrinterLines;
using testing::PrintingProgram;

// The amounts and the file name are filled in before printing, so a list that let any of them
// through would differ from the golden bytes.
TEST(PrintVariableList, MatchesGoldenBytes) {
    PrintingProgram program;
    testing::FillWorkedReturn(program.state.taxReturn.values);  // amounts are not printed
    program.state.taxReturn.currentFileName = "SMITH.TAX";  // nor is the name
    testing::PrintVariableListOf(program.state);
    testing::ExpectMatchesGolden(program.printer.bytes, "variable_list.prn");
    EXPECT_EQ(program.printer.opens, 1);
    EXPECT_EQ(program.printer.closes, 1);
}

TEST(PrintVariableList, RowsShowIndexNumberAndLabel) {
    struct Case {
        std::string name;
        int index;
        std::string line;
    };
    // The index takes 3 characters, and the label starts at character 13 and is padded or cut to
    // 21, which makes 33 in all. Trailing blanks belong to the line. The line number mostly ends
    // at character 9, but END ends at 8, so the end row cannot be built by the same alignment.
    const Case cases[] = {
        {.name = "row 0, on no page", .index = OffPage::AgeCount, .line = "  0   AGE   HOW MANY +65         "},
        {.name = "a one-character line number", .index = Form1040::Line10, .line = "  7    10   TAX REFUNDS          "},
        {.name = "a spacer row",
         .index = OffPage::SpacerAfterForm1040Page1,
         .line = " 29     .   .                    "},
        {.name = "label cut to 21", .index = ScheduleD::Line3, .line = "166     3   SHORT HOME GAIN FORM "},
        {.name = "label cut to 21", .index = ScheduleD::Line10, .line = "175    10   GAIN FROM HOME FORM 2"},
        {.name = "the end row", .index = OffPage::EndRow, .line = "255  END    END                  "},
    };
    PrintingProgram program;
    testing::PrintVariableListOf(program.state);
    const std::vector<std::string> lines = PrinterLines(program.printer.bytes);
    // Line i of the list is index i, and the cases go up to 255; a shorter list must stop here
    // before it is indexed.
    ASSERT_EQ(lines.size(), 256u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ", index " + std::to_string(c.index));
        EXPECT_EQ(lines[static_cast<std::size_t>(c.index)], c.line);
    }
}

TEST(PrintVariableList, TwoListsInARowAre512LinesWithoutFormFeed) {
    PrintingProgram program;
    testing::PrintVariableListOf(program.state);
    // A copy, because the printer's bytes grow with the second list.
    const std::string first = program.printer.bytes;
    testing::PrintVariableListOf(program.state);
    const std::string& bytes = program.printer.bytes;
    // The second list continues straight after the first and repeats it exactly, so nothing may
    // carry over from one run to the next.
    EXPECT_EQ(bytes, first + first);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 0);
    EXPECT_EQ(PrinterLines(bytes).size(), 512u);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    EXPECT_EQ(program.printer.opens, 2);
    EXPECT_EQ(program.printer.writes, 2) << "a list without form feeds goes in one write";
    EXPECT_EQ(program.printer.closes, 2);
}

TEST(PrintVariableList, PrinterFailureKeepsTheLinesSent) {
    PrintingProgram program;
    testing::PrintVariableListOf(program.state);
    const std::string whole = program.printer.bytes;
    program.printer.bytes.clear();
    // At 35 bytes a row with its CR LF, 28 rows take 980 bytes, so the failure falls 20 bytes into
    // the 29th row and not on a row boundary.
    program.printer.failAfterBytes = 1000;
    EXPECT_THROW(testing::PrintVariableListOf(program.state), ActionFailure);
    EXPECT_EQ(program.printer.bytes, whole.substr(0, 1000));
    // The limit still holds for the second attempt: it fails as well and must add nothing to the
    // 1000 bytes.
    EXPECT_THROW(testing::PrintVariableListOf(program.state), ActionFailure);
    EXPECT_EQ(program.printer.bytes, whole.substr(0, 1000));
    // Each open is matched by a close even though both runs ended in an exception.
    EXPECT_EQ(program.printer.closes, program.printer.opens);
}

}  // namespace
}  // namespace tax1989
