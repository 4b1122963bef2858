// The tax-table tool on the scripted terminal: leaving, the shown tax, asking again, the return untouched.
#include "screens/TaxTableTool.h"

#include <gtest/gtest.h>

#include <string>

#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

// The tool on the program's console, tax tables and return.
void RunTool(testing::TestProgram& program) {
    TaxTableTool(program.state.screen.console, program.state.tables.taxTables, program.state.taxReturn.values);
}

using testing::CellsText;
using testing::RowText;

const std::string Blank(80, ' ');

struct Tool : ::testing::Test {
    Tool() {
        program.chooseColours();
        values()[Form1040::FilingStatusCode] = 2;
        values()[Form1040::ExemptionCount] = 1;
        values()[Form1040::Line7] = 30000;
    }
    LineValues& values() { return program.state.taxReturn.values; }
    const Page& page() { return program.state.screen.console.page(program.state.screen.console.activePage()); }
    std::string row(int r) { return RowText(page(), r); }
    void answer(const std::string& line) { program.terminal.answer(line); }
    // Runs the tool until it reads past the scripted keys, waiting at "READY".
    void runToReady() { EXPECT_THROW(RunTool(program), ScriptEnded); }
    // The tax as shown from row 12, column 30, up to the row's end blanks.
    std::string shownTax() {
        std::string text = CellsText(page(), 12, 30, 51);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    testing::TestProgram program;
};

// Each answer ends the tool at once: every scripted key is read and nothing
// is asked after it.
TEST_F(Tool, IncomeBelowOneLeavesWithoutAskingTheStatus) {
    for (const std::string income : {"0", "0.5", "-100", ""}) {
        SCOPED_TRACE("income \"" + income + "\"");
        answer(income);
        RunTool(program);
        EXPECT_TRUE(program.terminal.keys.empty());
        EXPECT_EQ(row(1).substr(0, 30 + income.size()), "TAXABLE INCOME OR 0 FOR MENU? " + income);
        EXPECT_EQ(row(2), Blank);
    }
}

TEST_F(Tool, StatusZeroOrEmptyLeavesAfterTheSecondQuestion) {
    for (const std::string status : {"0", ""}) {
        SCOPED_TRACE("status \"" + status + "\"");
        answer("1");
        answer(status);
        RunTool(program);
        EXPECT_TRUE(program.terminal.keys.empty());
        EXPECT_EQ(row(2).substr(0, 15 + status.size()), "FILING STATUS? " + status);
        EXPECT_EQ(row(12), Blank);
    }
}

TEST_F(Tool, ShowsTheTaxAtRow12AndAsksReadyAtRow14) {
    struct Case {
        const char* income;
        const char* status;
        const char* shown;
    };
    for (const Case& c : {
             // Every three-digit tax takes the sign blank before it and one blank after.
             Case{.income = "800", .status = "1", .shown = "TAX IS  122"},
             // From 50000 unrounded, cents included.
             Case{.income = "50000", .status = "1", .shown = "TAX IS  11843.5"},
             Case{.income = "25000", .status = "2", .shown = "TAX IS  3754"},
             Case{.income = "25000", .status = "5", .shown = "TAX IS  3754"},
             Case{.income = "25000", .status = "3.5", .shown = "TAX IS  3777"},
             // A row that starts at a limit takes the higher rate at its middle.
             Case{.income = "18550", .status = "1", .shown = "TAX IS  2790"},
             Case{.income = "44900", .status = "1", .shown = "TAX IS  10169"},
             Case{.income = "30950", .status = "2", .shown = "TAX IS  4650"},
             Case{.income = "30950", .status = "5", .shown = "TAX IS  4650"},
             Case{.income = "24850", .status = "4", .shown = "TAX IS  3735"},
             // Above the last limit the return's one exemption counts, with
             // the digits the widened rates give.
             Case{.income = "100000", .status = "1", .shown = "TAX IS  28343.50001330823"},
         }) {
        SCOPED_TRACE(std::string("income ") + c.income + ", status " + c.status);
        answer(c.income);
        answer(c.status);
        runToReady();
        EXPECT_EQ(shownTax(), c.shown);
        EXPECT_EQ(CellsText(page(), 12, 1, 29), std::string(29, ' '));
        EXPECT_EQ(CellsText(page(), 14, 60, 7), "READY? ");
        EXPECT_EQ(row(2).substr(0, 15 + std::string(c.status).size()), std::string("FILING STATUS? ") + c.status);
        program.terminal.keys.clear();
    }
}

TEST_F(Tool, TheReturnsExemptionCountChangesTheTopRangeTax) {
    values()[Form1040::ExemptionCount] = 0;
    answer("100000");
    answer("1");
    runToReady();
    EXPECT_EQ(shownTax(), "TAX IS  28000.00000818968");
}

TEST_F(Tool, RepeatsUntilZeroOnAFreshScreen) {
    answer("50000");
    answer("1");
    answer("");  // READY
    answer("0");
    RunTool(program);
    EXPECT_TRUE(program.terminal.keys.empty());
    EXPECT_EQ(row(1).substr(0, 31), "TAXABLE INCOME OR 0 FOR MENU? 0");
    EXPECT_EQ(row(12), Blank);
    EXPECT_EQ(row(14), Blank);
}

TEST_F(Tool, AStatusNoTableServesIsAskedAgain) {
    answer("50000");
    answer("7");
    answer("0.4");
    answer("1");
    runToReady();
    EXPECT_EQ(row(2).substr(0, 16), "FILING STATUS? 7");
    EXPECT_EQ(row(3).substr(0, 18), "FILING STATUS? 0.4");
    EXPECT_EQ(row(4).substr(0, 16), "FILING STATUS? 1");
    EXPECT_EQ(shownTax(), "TAX IS  11843.5");
}

TEST_F(Tool, LeavesTheReturnAsItWas) {
    RecalculateReturn(values(), program.state.tables.taxTables);
    const LineValues before = values();
    answer("100000");
    answer("4");
    answer("");
    answer("1");
    answer("0");
    RunTool(program);
    EXPECT_EQ(values(), before);
}

}  // namespace
}  // namespace tax1989
