// The figures of the 1989 worksheets the forms send a return to, and of the payroll taxes, as compile-time tables.
//
// Sources. Each table names the 1989 form or instruction worksheet it serves
// and the Internal Revenue Code section behind it, with the act that set the
// figure where it was found in the Statutes at Large: the earned income
// credit of the Tax Reform Act of 1986 (Pub. L. 99-514, 100 Stat. 2107), the
// dependent care credit of the Economic Recovery Tax Act of 1981 (Pub. L.
// 97-34, 95 Stat. 198), the minimum tax rate of 1986 (100 Stat. 2321).
#pragma once

#include <array>
#include <cstddef>

#include "model/TaxTables.h"

namespace tax1989 {

// Social Security Benefits Worksheet, 1989 Form 1040 instructions for lines
// 21a and 21b (Internal Revenue Code section 86(a); the base amounts of
// section 86(c)): the taxable part is the smaller of half the benefits and
// half of what the other income plus half the benefits exceeds the base
// amount.
struct SocialSecurityWorksheet {
    double benefitShare = 0.5;
    double baseSingle = 25000;  // single, head of household, separate living apart all year
    double baseJoint = 32000;  // married filing jointly
    double baseSeparate = 0;  // married filing separately, living together
};

// Earned Income Credit Worksheet and EIC Table, 1989 Form 1040 instructions
// for line 58 (section 32): 14% of earned income up to 6,500, at most 910,
// less 10% of the larger of adjusted gross income and earned income above
// 10,240; none from 19,340. The rates are those of section 32(a) and (b) as
// the Tax Reform Act of 1986 set them (100 Stat. 2107); the dollar amounts
// are its $5,714 and $9,000 as indexed for 1989 under section 32(i). The
// table works the credit at the middle of rows 50 dollars wide, in whole
// dollars.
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
// rate by adjusted gross income: 30% less one point for each 2,000 or part of
// it above 10,000, not below 20% (section 21(a)(2) and (c), in the figures
// the Economic Recovery Tax Act of 1981 gave the credit, then section 44A,
// 95 Stat. 198).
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
// for line 34 (section 63(c)(5), the 500 of its subparagraph (A)): the larger
// of 500 and earned income, not above the regular amount; the 65-or-older
// amounts are added to it.
struct DependantDeductionTable {
    double smallestDeduction = 500;
};

// Form 6251 for 1989, alternative minimum tax (section 55): 21% above an
// exemption that falls by 25% of the minimum taxable income above a limit
// (the 21% for a taxpayer other than a corporation of section 55(b)(1)(A),
// 100 Stat. 2321; the exemptions and limits of section 55(d)(1) and (3)).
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

// Employee social security and Medicare tax on wages for 1989 (sections
// 3101(a) and (b) for the employee, 3111 for the employer, and the wage base
// of section 3121(a)(1), the contribution and benefit base for 1989): 6.06%
// plus 1.45% on wages up to 48,000 each for the employee and the employer.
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
