// The tax on taxable income: table rows, the seams between regimes, each status, the top range.
#include "tax/TaxOnIncome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "tax/LoadedTables.h"

namespace tax1989 {
namespace {

// Checks TaxOnIncome by worked amounts and by rules that hold along the income range, then the
// rounding helper RoundToEven. The cases follow the regimes in order of income: fixed amounts for
// the smallest rows, the schedule at a row's middle below 50000, the schedule on the income itself
// from 50000, and the range above the last limit with its phase-out. Each TaxCase becomes one run
// of a single parameterised test. The sweeps after them look for what chosen points can miss, such
// as a drop in tax between two neighbouring incomes.
const TaxTables& Tables() { return testing::Loaded().tax; }

// Status and exemptions are doubles because TaxOnIncome takes fractional ones, and a status such
// as 2.5 is a case of its own. The text in what labels failures and has no part in the
// calculation.
struct TaxCase {
    const char* what;
    double income;
    double status;
    double exemptions;
    double tax;
};

// Used by googletest when it prints a parameter, and by the failure message of the test below;
// without it a parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const TaxCase& c) {
    return out << c.what << ": income " << c.income << ", status " << c.status << ", exemptions " << c.exemptions;
}

class TaxOnIncomeCases : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxOnIncomeCases, GivesTheTax) {
    const TaxCase& c = GetParam();
    // Whole dollars compare exactly; unrounded amounts within a few ulps, which
    // is far closer than the widened 32-bit rates lie to their decimals.
    EXPECT_DOUBLE_EQ(TaxOnIncome(c.income, c.status, c.exemptions, Tables()), c.tax) << c;
}

// Below 50000 the tax is the schedule at the middle of the table row,
// rounded to the dollar; the three smallest rows hold fixed amounts.
INSTANTIATE_TEST_SUITE_P(
    TaxTableRows, TaxOnIncomeCases,
    ::testing::Values(
        TaxCase{.what = "below 5", .income = 4.99, .status = 1, .exemptions = 1, .tax = 0},
        TaxCase{.what = "first fixed row", .income = 5, .status = 1, .exemptions = 1, .tax = 2},
        TaxCase{.what = "inside first fixed row", .income = 14.99, .status = 1, .exemptions = 1, .tax = 2},
        TaxCase{.what = "second fixed row", .income = 15, .status = 1, .exemptions = 1, .tax = 3},
        TaxCase{.what = "end of second fixed row", .income = 24.99, .status = 1, .exemptions = 1, .tax = 3},
        TaxCase{.what = "same fixed rows for joint", .income = 20, .status = 2, .exemptions = 1, .tax = 3},
        TaxCase{.what = "first computed row, middle 37.5", .income = 25, .status = 1, .exemptions = 1, .tax = 6},
        TaxCase{.what = "same row, top", .income = 49.99, .status = 1, .exemptions = 1, .tax = 6},
        TaxCase{.what = "next row, middle 62.5", .income = 50, .status = 1, .exemptions = 1, .tax = 9},
        TaxCase{.what = "last narrow row, middle 2987.5", .income = 2999.99, .status = 1, .exemptions = 1, .tax = 448},
        TaxCase{.what = "first wide row, middle 3025", .income = 3000, .status = 1, .exemptions = 1, .tax = 454},
        // An income a hair below a row's start shows as the start, and takes
        // that row: 23599.99999 shows as 23600.00; 23599.994 as 23599.99.
        TaxCase{.what = "a hair below 23600", .income = 23599.99998658895, .status = 1, .exemptions = 1, .tax = 4204},
        TaxCase{.what = "a shown cent below 23600", .income = 23599.994, .status = 1, .exemptions = 1, .tax = 4190},
        TaxCase{.what = "a hair below the ceiling", .income = 49999.996, .status = 1, .exemptions = 1, .tax = 11843.5},
        // A row that starts at a limit is taxed at its middle, 25 above the
        // limit, at the higher rate: 2782.50 + 28% of 25, rounded up.
        TaxCase{
            .what = "single row starting at the 28% limit", .income = 18550, .status = 1, .exemptions = 1, .tax = 2790},
        TaxCase{.what = "single row starting at the 33% limit",
                .income = 44900,
                .status = 1,
                .exemptions = 1,
                .tax = 10169},
        TaxCase{
            .what = "joint row starting at the 28% limit", .income = 30950, .status = 2, .exemptions = 1, .tax = 4650},
        TaxCase{
            .what = "widow row starting at the 28% limit", .income = 30950, .status = 5, .exemptions = 1, .tax = 4650},
        TaxCase{.what = "head of household row starting at the 28% limit",
                .income = 24850,
                .status = 4,
                .exemptions = 1,
                .tax = 3735},
        TaxCase{
            .what = "same row, just above the limit", .income = 18550.01, .status = 1, .exemptions = 1, .tax = 2790},
        TaxCase{.what = "row ending at the limit, middle 18525",
                .income = 18549.99,
                .status = 1,
                .exemptions = 1,
                .tax = 2779},
        TaxCase{.what = "half dollar rounds up", .income = 24900, .status = 1, .exemptions = 1, .tax = 4568},
        TaxCase{.what = "last table row", .income = 49999.99, .status = 1, .exemptions = 1, .tax = 11835}));

// An income of 25000 has the row middle 25025, which joint still taxes at 15%, 3753.75 or 3754,
// while separate pays 2321.25 + 28% of 9550 = 4995.25, or 4995. For 15480 the row runs from 15450
// to 15500; its middle 15475 is taxed at 15%, and 2321.25 gives 2321 although the income itself
// lies above the limit. The fractional statuses give the tax of their even neighbour.
INSTANTIATE_TEST_SUITE_P(
    EachStatus, TaxOnIncomeCases,
    ::testing::Values(
        TaxCase{.what = "single in row 3", .income = 25000, .status = 1, .exemptions = 1, .tax = 4596},
        TaxCase{.what = "joint in row 2", .income = 25000, .status = 2, .exemptions = 1, .tax = 3754},
        TaxCase{.what = "separate in row 3", .income = 25000, .status = 3, .exemptions = 1, .tax = 4995},
        TaxCase{.what = "head of household in row 3", .income = 25000, .status = 4, .exemptions = 1, .tax = 3777},
        TaxCase{.what = "widow as joint", .income = 25000, .status = 5, .exemptions = 1, .tax = 3754},
        // Separate's limit 15475 is no multiple of 50: the middle equals the limit.
        TaxCase{.what = "separate just above a limit in mid row",
                .income = 15480,
                .status = 3,
                .exemptions = 1,
                .tax = 2321},
        TaxCase{.what = "status 2.5 ties to 2", .income = 25000, .status = 2.5, .exemptions = 1, .tax = 3754},
        TaxCase{.what = "status 3.5 ties to 4", .income = 25000, .status = 3.5, .exemptions = 1, .tax = 3777},
        TaxCase{.what = "status 1.5 ties to 2", .income = 25000, .status = 1.5, .exemptions = 1, .tax = 3754}));

// From 50000 the schedule applies to the income itself, cents kept.
INSTANTIATE_TEST_SUITE_P(
    RateSchedules, TaxOnIncomeCases,
    ::testing::Values(
        TaxCase{.what = "single at the ceiling", .income = 50000, .status = 1, .exemptions = 1, .tax = 11843.5},
        TaxCase{.what = "joint at the ceiling", .income = 50000, .status = 2, .exemptions = 1, .tax = 9976.5},
        TaxCase{.what = "separate at the ceiling", .income = 50000, .status = 3, .exemptions = 1, .tax = 12617},
        TaxCase{
            .what = "head of household at the ceiling", .income = 50000, .status = 4, .exemptions = 1, .tax = 10769.5},
        TaxCase{.what = "widow at the ceiling", .income = 50000, .status = 5, .exemptions = 1, .tax = 9976.5},
        TaxCase{.what = "single, cents kept", .income = 50000.01, .status = 1, .exemptions = 1, .tax = 11843.5033},
        TaxCase{.what = "single at row 4 limit", .income = 93130, .status = 1, .exemptions = 1, .tax = 26076.4},
        TaxCase{.what = "joint at row 4 limit", .income = 155320, .status = 2, .exemptions = 1, .tax = 43489.6}));

// Above row 4's limit: the tax at that limit, 28% on the excess, and a 5%
// phase-out capped at 560 per exemption; the widened rates show in the
// further digits.
INSTANTIATE_TEST_SUITE_P(
    TopRange, TaxOnIncomeCases,
    ::testing::Values(
        TaxCase{.what = "no exemption, no phase-out",
                .income = 100000,
                .status = 1,
                .exemptions = 0,
                .tax = 28000.00000818968},
        TaxCase{.what = "one exemption, phase-out below cap",
                .income = 100000,
                .status = 1,
                .exemptions = 1,
                .tax = 28343.50001330823},
        TaxCase{.what = "one exemption, capped at 560",
                .income = 110000,
                .status = 1,
                .exemptions = 1,
                .tax = 31360.00002011061},
        TaxCase{.what = "four exemptions, below 2240 cap",
                .income = 110000,
                .status = 1,
                .exemptions = 4,
                .tax = 31643.500032679738},
        TaxCase{.what = "joint, two exemptions capped",
                .income = 200000,
                .status = 2,
                .exemptions = 2,
                .tax = 57120.00005326271},
        TaxCase{.what = "widow as joint", .income = 200000, .status = 5, .exemptions = 2, .tax = 57120.00005326271},
        TaxCase{.what = "separate", .income = 120000, .status = 3, .exemptions = 1, .tax = 35717.0000040777},
        TaxCase{.what = "head of household, three exemptions",
                .income = 130000,
                .status = 4,
                .exemptions = 3,
                .tax = 36459.50000230521},
        // An income of 0 matches no range; the amount is negative and the
        // recalculation raises it to 0.
        TaxCase{.what = "income 0", .income = 0, .status = 1, .exemptions = 1, .tax = -4656.500180406867}));

// The tax never falls as income rises, for any status and exemption count:
// not across a range limit, the 3000 and 50000 seams or the last limit.
TEST(TaxOnIncome, NeverFallsAsIncomeRises) {
    const TaxTables& tables = Tables();
    for (int status = 1; status <= 5; ++status) {
        // Places where the calculation changes its method: the edges of the fixed rows at 5, 15
        // and 25, the change from rows 25 wide to rows 50 wide at 3000, and the end of the table
        // at 50000.
        std::vector<double> seams = {5, 15, 25, 3000, 50000};
        const RateSchedule& schedule = tables.RateSchedules[static_cast<std::size_t>(status)];
        // The remaining limits differ by status, so they are read from its schedule. The schedules
        // are indexed by the status number itself, 1 to 5.
        seams.insert(seams.end(), {schedule.rows[1].lowerLimit, schedule.rows[2].lowerLimit, schedule.topLimit});
        // 0 switches the phase-out off, 1 caps it at 560 and 4 at 2240. At 5% the cap for four
        // exemptions is reached 44800 above the last limit; for joint that is 155320 + 44800 =
        // 200120, still inside the sweep to 250000.
        for (double exemptions : {0.0, 1.0, 4.0}) {
            // An ASSERT inside a lambda returns from the lambda alone, so after a fall in one
            // stretch the other stretches are still walked and can report their own.
            auto checkRising = [&](double from, double to, double step) {
                double previous = TaxOnIncome(from, status, exemptions, tables);
                for (double income = from + step; income <= to; income += step) {
                    const double tax = TaxOnIncome(income, status, exemptions, tables);
                    // Equal amounts pass, since the tax stays the same throughout a table row.
                    ASSERT_GE(tax, previous)
                        << "status " << status << ", exemptions " << exemptions << ", income " << income;
                    previous = tax;
                }
            };
            checkRising(0, 250000, 1);
            // 60 is more than the widest row, 50, so a window reaches past the row its seam falls
            // in. Around 5 the window starts at -55, so negative incomes are walked too.
            for (double seam : seams) checkRising(seam - 60, seam + 60, 0.01);
        }
    }
}

// Status 5 has to give joint's tax in each regime: the table, the schedule and the phase-out.
// Steps of 7.31 land on changing cents and at varying places within a row.
TEST(TaxOnIncome, JointAndWidowAlwaysAgree) {
    for (double income = 0; income <= 250000; income += 7.31)
        for (double exemptions : {0.0, 2.0})
            ASSERT_EQ(TaxOnIncome(income, 2, exemptions, Tables()), TaxOnIncome(income, 5, exemptions, Tables()))
                << "income " << income << ", exemptions " << exemptions;
}

// Starts at 0.5 because an income of 0 matches no range and gives an amount that isn't in whole
// dollars.
TEST(TaxOnIncome, BelowTheCeilingEveryTaxIsWholeDollars) {
    for (int status = 1; status <= 5; ++status)
        for (double income = 0.5; income < 50000; income += 3.17) {
            const double tax = TaxOnIncome(income, status, 1, Tables());
            ASSERT_EQ(tax, std::floor(tax)) << "status " << status << ", income " << income;
        }
}

// The status picks a schedule: one that rounds outside 1 to 5 would read
// the empty entry 0 or past the end, so it stops the run instead.
TEST(TaxOnIncome, StatusOutsideTheSchedulesIsABrokenInvariant) {
    struct Case {
        double status;
        bool holds;
    };
    const Case cases[] = {{1, true},  {5, true},  {0.5, false}, {0.6, true},           {5.5, false},   {5.4, true},
                          {0, false}, {6, false}, {-1, false},  {std::nan(""), false}, {1e300, false}, {-1e300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << c.status);
        if (c.holds) {
            EXPECT_NO_THROW(static_cast<void>(TaxOnIncome(30000, c.status, 1, Tables())));
        } else {
            EXPECT_THROW(static_cast<void>(TaxOnIncome(30000, c.status, 1, Tables())), std::logic_error);
        }
    }
}

// 1.5 and 2.5 both give 2, where rounding halves up would give 2 and 3; 4.4, 4.6 and -0.6 are no
// ties and go to the nearest whole number. This agrees with the cases above in which status 2.5 is
// taxed as joint and 3.5 as head of household. If -0.5 comes out as negative zero it still passes,
// since EXPECT_EQ treats that as equal to 0.
TEST(RoundToEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        double rounded;
    };
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{4.4, 4}, Case{4.6, 5},
                          Case{-0.5, 0}, Case{-0.6, -1}, Case{-1.5, -2}, Case{5.4, 5}})
        EXPECT_EQ(RoundToEven(c.value), c.rounded) << "value " << c.value;
}

}  // namespace
}  // namespace tax1989
