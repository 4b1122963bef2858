// The tax engine as the assembled program reaches it: its tables, menu entry, Esc, menu item 16, worked returns.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/Assembly.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "tax/WorkedReturns.h"
#include "ui/MainMenu.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

struct Assembled : ::testing::Test {
    Assembled() {
        AttachEverything(program.state);
        values()[ScheduleC::Line1] = 450;
    }
    LineValues& values() { return program.state.taxReturn.values; }

    testing::TestProgram program;
};

TEST_F(Assembled, HasTheTaxTables) {
    EXPECT_EQ(&program.state.tables.taxTables, &TaxTables1989);
    EXPECT_EQ(program.state.tables.taxTables.RateSchedules[static_cast<std::size_t>(FilingStatus::Single)].topLimit,
              93130);
}

TEST_F(Assembled, EveryMenuEntryRecalculates) {
    for (const auto& step : program.state.attachments.menuEntrySteps) step();
    EXPECT_EQ(values()[Form1040::Line12], 450);
    EXPECT_EQ(values()[ScheduleSE::Line4], 48000);
}

TEST_F(Assembled, EscRecalculates) {
    ASSERT_TRUE(program.state.attachments.escAction);
    program.state.attachments.escAction();
    EXPECT_EQ(values()[Form1040::Line12], 450);
}

TEST_F(Assembled, TaxTableItemIsTheTaxTable) {
    ASSERT_TRUE(program.state.attachments.menuActions[MenuItem::TaxTable]);
    // Queued before the action runs, because the action asks for an income; 0 is the reply that
    // returns to the menu.
    program.terminal.answer("0");
    program.state.attachments.menuActions[MenuItem::TaxTable]();
    // The first 31 characters are the prompt and the typed 0; the rest of the row isn't compared.
    EXPECT_EQ(
        testing::RowText(program.state.screen.console.page(program.state.screen.console.activePage()), 1).substr(0, 31),
        "TAXABLE INCOME OR 0 FOR MENU? 0");
}

// Each worked return of the forms' rules as the user meets it: loaded from a
// return file, recalculated when the menu is entered again, and saved.
TEST(FormRulesThroughTheProgram, LoadedRecalculatedAndSaved) {
    for (const testing::WorkedReturn& worked : testing::FormRuleReturns()) {
        SCOPED_TRACE(worked.name);
        testing::TestProgram program;
        program.chooseColours();
        AttachEverything(program.state);
        testing::TemporaryDirectory directory;
        LineValues typed{};
        for (const testing::Line& line : worked.typed) typed[line.index] = line.amount;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the program loads it.
        std::ofstream("TYPED.TAX", std::ios::binary) << ReturnFileText(typed);

        program.terminal.press(OrdinaryKey('L'));
        program.terminal.answer("TYPED");
        MainMenu(program.state);
        program.terminal.press(OrdinaryKey('F'));
        program.terminal.answer("WORKED");
        MainMenu(program.state);

        std::ifstream file("WORKED.TAX", std::ios::binary);
        const ReturnFileReading saved =
            ReadReturnFile(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        ASSERT_EQ(saved.problem, ReturnFileProblem::None);
        // A file holds 16 significant digits of each amount.
        for (const testing::Line& line : worked.expected)
            EXPECT_NEAR(saved.values[static_cast<std::size_t>(line.index)], line.amount, 1e-9)
                << "index " << line.index << ", line " << program.state.tables.catalogue[line.index].numberText;
    }
}

}  // namespace
}  // namespace tax1989
