// The figures of the 1989 worksheets the forms send a return to, and of the payroll taxes, as compile-time tables.
#pragma once

#include <array>
#include <cstddef>

#include "model/TaxTables.h"

namespace tax1989 {

// Social Security Benefits Worksheet, 1989 Form 1040 instructions for lines
// 21a and 21b (Internal Revenue Code section 86): the taxable part is the
// smaller of half the benefits and half of what the other income plus half
// the benefits exceeds the base amount.
struct SocialSecurityWorksheet {
    double benefitShare = 0.5;
    double baseSingle = 25000;  // single, head of household, separate living apart all year
    double baseJoint = 32000;  // married filing jointly
    double baseSeparate = 0;  // married filing separately, living together
};

// Earned Income Credit Worksheet and EIC Table, 1989 Form 1040 instructions
// for line 58 (section 32, amounts as indexed for 1989): 14% of earned income
// up to 6,500, at most 910, less 10% of the larger of adjusted gross income
// and earned income above 10,240; none from 19,340. The table works the
// credit at the middle of rows 50 dollars wide, in whole dollars.
struct EarnedIncomeCreditTable {
    double rate = 0.14;
    double earnedIncomeLimit = 6500;
    double mostCredit = 910;
    double phaseOutStart = 10240;
    double phaseOutRate = 0.10;
    double noCreditFrom = 19340;
    double rowWidth = 50;
};

// Form 2441 for 1989, credit for child and dependent care expenses (section
// 21): the expenses allowed, by the number of qualifying persons, and the
// rate by adjusted gross income.
struct ChildCareCreditTable {
    double expenseLimitOne = 2400;  // one qualifying person
    double expenseLimitTwoOrMore = 4800;  // two or more
    double highestRate = 0.30;  // adjusted gross income up to 10,000
    double highestRateIncome = 10000;
    double stepIncome = 2000;  // one point less for each 2,000 or part of it above
    double stepRate = 0.01;
    double lowestRate = 0.20;  // adjusted gross income over 28,000
    double lowestRateAbove = 28000;
};

// Standard Deduction Worksheet for Dependents, 1989 Form 1040 instructions
// for line 34 (section 63(c)(5)): the larger of 500 and earned income, not
// above the regular amount; the 65-or-older amounts are added to it.
struct DependantDeductionTable {
    double smallestDeduction = 500;
};

// Form 6251 for 1989, alternative minimum tax (section 55): 21% above an
// exemption that falls by 25% of the minimum taxable income above a limit.
struct MinimumTaxColumn {
    double exemption = 0;
    double phaseOutFrom = 0;
};
struct MinimumTaxTable {
    double rate = 0.21;
    double exemptionPhaseOutRate = 0.25;
    MinimumTaxColumn joint{.exemption = 40000, .phaseOutFrom = 150000};  // also qualifying widow(er)
    MinimumTaxColumn single{.exemption = 30000, .phaseOutFrom = 112500};  // also head of household
    MinimumTaxColumn separate{.exemption = 20000, .phaseOutFrom = 75000};
};

// Employee social security and Medicare tax on wages for 1989 (sections 3101
// and 3121, the base as announced for 1989): 6.06% plus 1.45% on wages up to
// 48,000 each for the employee and the employer.
struct PayrollTaxTable {
    double employeeRate = 0.0751;
    double employerRate = 0.0751;
    double wageBase = 48000;
};

struct WorksheetTables {
    SocialSecurityWorksheet socialSecurity{};
    EarnedIncomeCreditTable earnedIncomeCredit{};
    ChildCareCreditTable childCare{};
    DependantDeductionTable dependantDeduction{};
    MinimumTaxTable minimumTax{};
    PayrollTaxTable payroll{};
};

inline constexpr WorksheetTables WorksheetTables1989{};

namespace WorksheetChecks {
constexpr bool WithinACent(double a, double b) { return a - b < 0.005 && b - a < 0.005; }
inline constexpr const EarnedIncomeCreditTable& Eic = WorksheetTables1989.earnedIncomeCredit;
// The most credit is the rate on the earned-income limit, and it is gone
// exactly where the phase-out takes all of it.
static_assert(WithinACent(Eic.rate * Eic.earnedIncomeLimit, Eic.mostCredit));
static_assert(WithinACent(Eic.phaseOutStart + Eic.mostCredit / Eic.phaseOutRate, Eic.noCreditFrom));
inline constexpr const ChildCareCreditTable& Care = WorksheetTables1989.childCare;
// The steps of 2,000 take the rate from 30% to 21% at 28,000, and the part
// of a step above it to 20%.
static_assert(WithinACent(Care.highestRate -
                              ((Care.lowestRateAbove - Care.highestRateIncome) / Care.stepIncome + 1) * Care.stepRate,
                          Care.lowestRate));
inline constexpr const PayrollTaxTable& Payroll = WorksheetTables1989.payroll;
static_assert(WithinACent(Payroll.employeeRate * Payroll.wageBase, 3604.80));
// Wages and self-employment share the one contribution base.
static_assert(Payroll.wageBase == Parameters1989.SeWageBase);
}  // namespace WorksheetChecks

}  // namespace tax1989
