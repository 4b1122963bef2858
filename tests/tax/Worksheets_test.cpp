// The 1989 worksheets at their limits, a cent either side, and the figures of the tables written out as the forms print them.
#include "tax/Worksheets.h"

#include <gtest/gtest.h>

#include <string>

namespace tax1989 {
namespace {

constexpr const WorksheetTables& W = WorksheetTables1989;

TEST(WorksheetTables, AreThe1989Figures) {
    EXPECT_EQ(W.socialSecurity.baseSingle, 25000);
    EXPECT_EQ(W.socialSecurity.baseJoint, 32000);
    EXPECT_EQ(W.socialSecurity.baseSeparate, 0);
    EXPECT_EQ(W.earnedIncomeCredit.mostCredit, 910);
    EXPECT_EQ(W.earnedIncomeCredit.phaseOutStart, 10240);
    EXPECT_EQ(W.earnedIncomeCredit.noCreditFrom, 19340);
    EXPECT_EQ(W.childCare.expenseLimitOne, 2400);
    EXPECT_EQ(W.childCare.expenseLimitTwoOrMore, 4800);
    EXPECT_EQ(W.dependantDeduction.smallestDeduction, 500);
    EXPECT_EQ(W.minimumTax.joint.exemption, 40000);
    EXPECT_EQ(W.minimumTax.single.phaseOutFrom, 112500);
    EXPECT_EQ(W.minimumTax.separate.phaseOutFrom, 75000);
    EXPECT_EQ(W.payroll.wageBase, 48000);
}

TEST(TaxableSocialSecurity, HalfTheExcessOverTheBaseUpToHalfTheBenefits) {
    struct Case {
        std::string name;
        double benefits;
        double other;
        WorksheetStatus status;
        double expected;
    };
    const Case cases[] = {
        {"at the single base", 10000, 20000, WorksheetStatus::Single, 0},
        {"two cents above it", 10000, 20000.02, WorksheetStatus::Single, 0.01},
        {"a cent below it", 10000, 19999.99, WorksheetStatus::Single, 0},
        {"the worked example", 10000, 24000, WorksheetStatus::Single, 2000},
        {"half the benefits at most", 10000, 60000, WorksheetStatus::Single, 5000},
        {"head of household as single", 10000, 24000, WorksheetStatus::HeadOfHousehold, 2000},
        {"at the joint base", 10000, 27000, WorksheetStatus::Joint, 0},
        {"a cent above the joint base", 10000, 27000.02, WorksheetStatus::Joint, 0.01},
        {"separate: from the first dollar", 1000, 0, WorksheetStatus::Separate, 250},
        {"no benefits", 0, 90000, WorksheetStatus::Single, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TaxableSocialSecurity(c.benefits, c.other, c.status, W.socialSecurity), c.expected) << c.name;
}

TEST(EarnedIncomeCredit, FromTheTableRows) {
    struct Case {
        std::string name;
        double earned;
        double agi;
        double expected;
    };
    const Case cases[] = {
        {"nothing earned", 0, 0, 0},
        {"the first row: 14% of 25, 50 cents up", 0.01, 0.01, 4},
        {"row 5,000 to 5,050", 5000, 5000, 704},
        {"a cent below it: row 4,950", 4999.99, 4999.99, 697},
        {"the most, from 6,500", 6500, 6500, 910},
        {"a cent below: row 6,450's middle 6,475", 6499.99, 6499.99, 907},
        {"up to the phase-out row", 10199.99, 10199.99, 910},
        {"the phase-out row's middle 10,225 is below the start", 10200, 10200, 910},
        {"row 10,250: 910 less 3.50, 50 cents up", 10250, 10250, 907},
        {"row 15,000", 15000, 15000, 432},
        {"the last row ends at 19,340", 19339.99, 19339.99, 2},
        {"none from 19,340", 19340, 19340, 0},
        {"the larger AGI phases out", 5000, 15000, 432},
        {"AGI a cent below the start is not looked up", 5000, 10239.99, 704},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EarnedIncomeCredit(c.earned, c.agi, W.earnedIncomeCredit), c.expected) << c.name;
}

TEST(EarnedIncomeCredit, FromTheRatesWithCents) {
    const EarnedIncomeCreditTable& t = W.earnedIncomeCredit;
    const auto credit = [&](double income) {
        return EarnedIncomeCredit(income, income, t, CreditWorking::FromTheRates);
    };
    EXPECT_NEAR(credit(5000), 700, 1e-9);
    EXPECT_NEAR(credit(6500), 910, 1e-9);
    EXPECT_NEAR(credit(10240), 910, 1e-9);
    EXPECT_NEAR(credit(15000), 434, 1e-9);
    EXPECT_NEAR(credit(19339.99), 0.001, 1e-6);
    EXPECT_EQ(credit(19340), 0);
}

TEST(ChildCareRate, OnePointLessForEach2000OrPart) {
    struct Case {
        double agi;
        double percent;
    };
    const Case cases[] = {{0, 30},     {10000, 30},    {10000.01, 29}, {12000, 29},    {12000.01, 28},
                          {20000, 25}, {26000.01, 21}, {28000, 21},    {28000.01, 20}, {1e6, 20}};
    for (const Case& c : cases) EXPECT_NEAR(ChildCareRate(c.agi, W.childCare) * 100, c.percent, 1e-9) << c.agi;
}

TEST(ChildCareCredit, TheExpensesUpToEachLimit) {
    struct Case {
        std::string name;
        ChildCareInputs in;
        double expected;
    };
    const Case cases[] = {
        {"the worked example", {3000, 1, 20000, 20000, 5000}, 600},
        {"one person: 2,400 at most", {2400.01, 1, 90000, 9000, 5000}, 720},
        {"two persons: 4,800", {6000, 2, 90000, 9000, 5000}, 1440},
        {"three as two", {6000, 3, 90000, 9000, 5000}, 1440},
        {"the lower earnings", {2000, 1, 1000, 9000, 5000}, 300},
        {"a cent of earnings", {2000, 1, 0.01, 9000, 5000}, 0},
        {"not above the tax", {2400, 1, 90000, 9000, 100.01}, 100.01},
        {"no qualifying person", {2400, 0, 90000, 9000, 5000}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ChildCareCredit(c.in, W.childCare), c.expected) << c.name;
}

TEST(DependantBasicDeduction, LargerOf500AndEarningsUpToTheRegular) {
    EXPECT_EQ(DependantBasicDeduction(0, 3100, W.dependantDeduction), 500);
    EXPECT_EQ(DependantBasicDeduction(500.01, 3100, W.dependantDeduction), 500.01);
    EXPECT_EQ(DependantBasicDeduction(3099.99, 3100, W.dependantDeduction), 3099.99);
    EXPECT_EQ(DependantBasicDeduction(9000, 3100, W.dependantDeduction), 3100);
}

TEST(AlternativeMinimumTax, TwentyOnePercentAboveThePhasedExemption) {
    struct Case {
        std::string name;
        double amti;
        double regular;
        WorksheetStatus status;
        double exemption;
        double tax;
    };
    const Case cases[] = {
        {"under the exemption", 30000, 0, WorksheetStatus::Single, 30000, 0},
        {"a cent over it", 30000.01, 0, WorksheetStatus::Single, 30000, 0},  // 21% of a cent rounds to 0
        {"a dollar over it", 30001, 0, WorksheetStatus::Single, 30000, 0.21},
        {"at the phase-out start", 112500, 0, WorksheetStatus::Single, 30000, 17325},
        {"a cent past it", 112500.01, 0, WorksheetStatus::Single, 29999.9975, 17325},
        {"the exemption gone", 232500, 0, WorksheetStatus::Single, 0, 48825},
        {"less the regular tax", 232500, 48824.99, WorksheetStatus::Single, 0, 0.01},
        {"not below 0", 232500, 60000, WorksheetStatus::Single, 0, 0},
        {"joint", 150000, 20000, WorksheetStatus::Joint, 40000, 3100},
        {"head of household as single", 112500, 0, WorksheetStatus::HeadOfHousehold, 30000, 17325},
        {"separate", 75000.04, 0, WorksheetStatus::Separate, 19999.99, 11550.01},
    };
    for (const Case& c : cases) {
        const MinimumTax amt = AlternativeMinimumTax(c.amti, c.regular, c.status, W.minimumTax);
        EXPECT_NEAR(amt.exemption, c.exemption, 1e-6) << c.name;
        EXPECT_NEAR(amt.tax, c.tax, 1e-6) << c.name;
    }
}

TEST(PayrollTaxOnWages, UpToTheWageBase) {
    EXPECT_EQ(PayrollTaxOnWages(40000, W.payroll).employee, 3004);
    EXPECT_EQ(PayrollTaxOnWages(48000, W.payroll).employee, 3604.80);
    EXPECT_EQ(PayrollTaxOnWages(48000.01, W.payroll).employer, 3604.80);
    EXPECT_EQ(PayrollTaxOnWages(47999.99, W.payroll).employee, 3604.80);  // 3604.799, to the cent
    EXPECT_EQ(PayrollTaxOnWages(-5, W.payroll).employee, 0);
}

}  // namespace
}  // namespace tax1989
