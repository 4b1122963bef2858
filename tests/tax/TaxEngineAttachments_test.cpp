// The tax engine as the assembled program reaches it: table loader, menu entry, Esc and menu item 16.
#include <gtest/gtest.h>

#include "app/Assembly.h"
#include "support/TestProgram.h"
#include "model/LineNames.h"

namespace tax1989 {
namespace {

struct Assembled : ::testing::Test {
    Assembled() {
        AttachEverything(program.state);
        // Start-up's order: key names, menu texts, key codes, catalogue, then the loaders.
        DataItemReader reader;
        SkipKeyNames(reader);
        LoadTables(program.state, reader);
        values()[ScheduleC::Line1] = 450;
    }
    LineValues& values() { return program.state.values; }

    testing::TestProgram program;
};

TEST_F(Assembled, LoadsTheTaxTables) {
    EXPECT_EQ(program.state.taxTables.ExemptionAmount, 2000);
    EXPECT_EQ(program.state.taxTables.RateSchedules[static_cast<std::size_t>(FilingStatus::Single)].topLimit, 93130);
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
    program.terminal.answer("0");
    program.state.attachments.menuActions[MenuItem::TaxTable]();
    EXPECT_EQ(testing::RowText(program.state.console.page(program.state.console.activePage()), 1).substr(0, 31),
              "TAXABLE INCOME OR 0 FOR MENU? 0");
}

}  // namespace
}  // namespace tax1989
