// Entries too large to work: the largest finite amounts on every typed line give finite lines or a named entry.
#include "tax/EntryChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/LineNames.h"
#include "tax/LoadedTables.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

namespace F = Form1040;

const TaxTables& Tables() { return testing::Loaded().tax; }

// A single person with one exemption and nothing else.
LineValues Single() {
    LineValues values{};
    values[F::FilingStatusCode] = 1;
    values[F::ExemptionCount] = 1;
    return values;
}

// A return that reaches every form: wages, a business, self-employment,
// itemized deductions and withholding.
LineValues SomeReturn() {
    LineValues values = Single();
    values[F::Line7] = 30000;
    values[F::Line56] = 4000;
    values[ScheduleC::Line1] = 12000;
    values[ScheduleA::Line9A] = 4000;
    values[ScheduleA::Line20] = 1000;
    return values;
}

bool AllFinite(const LineValues& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Every typed line at the largest finite amount and at its negative, alone
// and in a return that reaches every form: either every worked line is
// finite, or the entry checks name that very line (the counts and codes
// for being out of their bounds, any amount for being too large).
TEST(EntryChecks, LargestAmountOnEveryLineGivesFiniteLinesOrNamesTheEntry) {
    const LineCatalogue& catalogue = testing::Loaded().catalogue;
    constexpr double Largest = std::numeric_limits<double>::max();
    int named = 0;
    for (const LineValues& base : {Single(), SomeReturn()})
        for (int line = 0; line < catalogue.lineCount; ++line) {
            if (catalogue[line].computed != 0) continue;
            for (double amount : {Largest, -Largest}) {
                SCOPED_TRACE(::testing::Message() << "line " << catalogue[line].numberText << " at " << amount);
                LineValues values = base;
                values[line] = amount;
                const std::optional<EntryProblem> problem = FirstEntryProblem(values, Tables());
                RecalculateReturn(values, Tables());
                if (AllFinite(values)) continue;
                ++named;
                ASSERT_TRUE(problem.has_value());
                EXPECT_EQ(problem->index, line) << problem->what;
            }
        }
    // Some lines do overflow, so the rule is tried.
    EXPECT_GT(named, 0);
}

TEST(EntryChecks, TooLargeNamesTheAmount) {
    LineValues values = SomeReturn();
    // Lines 8 to 28 count line 25B once more as 25C and 25D: twice the largest amount.
    values[ScheduleC::Line25B] = std::numeric_limits<double>::max();
    const std::optional<EntryProblem> problem = FirstEntryProblem(values, Tables());
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->index, ScheduleC::Line25B);
    EXPECT_EQ(problem->what, "1.797693134862316D+308 is too large; lines worked from it are beyond the largest amount");
}

// Vast amounts that the recalculation can still work name nothing: earnings
// of 10^307 against wages of -10^307 give a self-employment tax of 1.302 x
// 10^306, and 10^300 on every amount line (not the box count, not line 66)
// stays finite.
TEST(EntryChecks, VastAmountsThatWorkAreNotNamed) {
    LineValues vast = Single();
    vast[ScheduleSE::Line1] = 1e307;
    vast[ScheduleSE::Line5] = -1e307;
    EXPECT_FALSE(FirstEntryProblem(vast, Tables()).has_value());
    RecalculateReturn(vast, Tables());
    EXPECT_TRUE(AllFinite(vast));
    EXPECT_DOUBLE_EQ(vast[F::Line48], 1.302e306);

    const LineCatalogue& catalogue = testing::Loaded().catalogue;
    LineValues everywhere = SomeReturn();
    for (int line = F::Line7; line < catalogue.lineCount; ++line)
        if (catalogue[line].computed == 0 && line != F::Line33A && line != F::Line66) everywhere[line] = 1e300;
    EXPECT_FALSE(FirstEntryProblem(everywhere, Tables()).has_value());
    RecalculateReturn(everywhere, Tables());
    EXPECT_TRUE(AllFinite(everywhere));
}

}  // namespace
}  // namespace tax1989
