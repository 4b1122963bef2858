// The 1989 worksheets that Form 1040 sends a return to, each from the amounts it asks for.
#pragma once

#include "model/WorksheetTables.h"

namespace tax1989 {

// Which base amount, exemption or column a worksheet takes.
enum class WorksheetStatus { Single, Joint, Separate, HeadOfHousehold };

// Form 1040 line 21b: the taxable part of the social security benefits.
// otherIncome is the income of lines 7 to 22 without the benefits, less the
// adjustments of line 30, plus the tax-exempt interest of line 8b.
double TaxableSocialSecurity(double benefits, double otherIncome, WorksheetStatus status,
                             const SocialSecurityWorksheet& table);

// How the earned-income credit is worked: as the EIC table gives it (rows of
// 50 dollars, the credit at the row's middle, whole dollars with 50 cents up),
// or straight from the rates, with cents, for marginal rates that the table's
// steps would hide.
enum class CreditWorking { AsTheTable, FromTheRates };

// Form 1040 line 58, with at least one qualifying child: the smaller of the
// credit for the earned income and, from the phase-out start, the credit for
// the adjusted gross income.
double EarnedIncomeCredit(double earnedIncome, double adjustedGrossIncome, const EarnedIncomeCreditTable& table,
                          CreditWorking working = CreditWorking::AsTheTable);

// Form 2441's rate for an adjusted gross income, as a fraction.
double ChildCareRate(double adjustedGrossIncome, const ChildCareCreditTable& table);

// Form 2441, to Form 1040 line 41: the expenses, up to the limit for the
// number of qualifying persons and to the earned income of the lower
// earner, at the rate, not above the tax of line 40.
struct ChildCareInputs {
    double expenses = 0;
    int qualifyingPersons = 0;
    double lowerEarnedIncome = 0;
    double adjustedGrossIncome = 0;
    double taxLimit = 0;  // Form 1040 line 40
};
double ChildCareCredit(const ChildCareInputs& in, const ChildCareCreditTable& table);

// The Standard Deduction Worksheet for Dependents, before the 65-or-older
// amounts: the larger of the smallest deduction and the earned income, not
// above the regular amount.
double DependantBasicDeduction(double earnedIncome, double regularBasic, const DependantDeductionTable& table);

// Form 6251: the exemption left after the phase-out, the tentative minimum
// tax and the alternative minimum tax for Form 1040 line 49.
struct MinimumTax {
    double exemption = 0;
    double tentative = 0;
    double tax = 0;
};
MinimumTax AlternativeMinimumTax(double minimumTaxableIncome, double regularTax, WorksheetStatus status,
                                 const MinimumTaxTable& table);

// Social security and Medicare tax on one person's wages: the employee's
// share, and the employer's.
struct PayrollTax {
    double employee = 0;
    double employer = 0;
};
PayrollTax PayrollTaxOnWages(double wages, const PayrollTaxTable& table);

// An amount to the nearest cent, half a cent up.
double ToNearestCent(double amount);

}  // namespace tax1989
