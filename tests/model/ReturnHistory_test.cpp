// The undo history: how many steps it keeps, what a load takes back, and the amounts row 24 shows.
#include <gtest/gtest.h>

#include <string>

#include "model/LineNames.h"
#include "model/ReturnHistory.h"

namespace tax1989 {
namespace {

ReturnStep AmountStep(int index, double before, double after) {
    return {.kind = ReturnStep::Kind::Amount, .amounts = {{.index = index, .before = before, .after = after}}};
}

TEST(ReturnHistory, KeepsTheNewestStepsAndDropsWhatWasUndoneOnANewStep) {
    static_assert(ReturnHistory::StepsKept >= 100);
    ReturnHistory history;
    EditedReturn taxReturn;
    const int steps = static_cast<int>(ReturnHistory::StepsKept) + 25;
    for (int step = 1; step <= steps; ++step) {
        history.record(AmountStep(Form1040::Line7, step - 1, step));
        taxReturn.values[Form1040::Line7] = step;
    }
    history.record(AmountStep(Form1040::Line7, steps, steps));  // changes nothing: no step
    EXPECT_EQ(history.doneCount(), ReturnHistory::StepsKept);
    while (history.undo(taxReturn)) {}
    EXPECT_EQ(taxReturn.values[Form1040::Line7], 25) << "the 25 oldest steps are gone";
    ASSERT_TRUE(history.redo(taxReturn));
    EXPECT_EQ(taxReturn.values[Form1040::Line7], 26);
    history.record(AmountStep(Form1040::Line10, 0, 1));
    EXPECT_EQ(history.undoneCount(), 0u);
    EXPECT_FALSE(history.redo(taxReturn));
}

TEST(ReturnHistory, ALoadTakesBackTheFileNameAndWhatTheFileHeld) {
    EditedReturn before;
    before.currentFileName = "SMITH.TAX";
    before.values[Form1040::Line7] = 100;
    before.lastLoadedOrSaved = before.values;
    EditedReturn after = before;
    after.currentFileName = "JONES.TAX";
    after.values[Form1040::Line7] = 7;
    after.values[ScheduleA::Line1A] = 7;
    after.lastLoadedOrSaved = after.values;
    const ReturnStep step = StepBetween(ReturnStep::Kind::Load, before, after);
    EXPECT_EQ(step.amounts.size(), 2u) << "only the amounts that differ";

    ReturnHistory history;
    history.record(step);
    EditedReturn taxReturn = after;
    const auto undone = history.undo(taxReturn);
    EXPECT_EQ(taxReturn.values, before.values);
    EXPECT_EQ(taxReturn.currentFileName, "SMITH.TAX");
    EXPECT_EQ(taxReturn.lastLoadedOrSaved, before.lastLoadedOrSaved);
    EXPECT_EQ(UndoneText(Catalogue, undone), "UNDONE: LOAD FILE JONES.TAX");
    EXPECT_EQ(RedoneText(Catalogue, history.redo(taxReturn)), "REDONE: LOAD FILE JONES.TAX");
    EXPECT_EQ(taxReturn.currentFileName, "JONES.TAX");

    // The same file loaded again, unchanged: nothing to take back.
    history.record(StepBetween(ReturnStep::Kind::Load, after, after));
    EXPECT_EQ(history.doneCount(), 1u);
}

TEST(ReturnHistory, AmountsShowThousandsApartWithTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {21500, "21,500.00"},
        {999.999, "1,000.00"},
        {-1234.5, "-1,234.50"},
        {123456789.01, "123,456,789.01"},
        {0.05, "0.05"},
        {1e300, "1D+300"},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupedAmountText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace tax1989
