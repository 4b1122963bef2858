// The 1989 worksheets: taxable social security, the earned-income credit, Form 2441, the dependant's deduction, Form 6251.
#include "tax/Worksheets.h"

#include <algorithm>
#include <cmath>

namespace tax1989 {

namespace {

double AtLeastZero(double amount) { return amount < 0 ? 0 : amount; }

// The credit the rates give for one income, with cents.
double CreditFromTheRates(double income, const EarnedIncomeCreditTable& table) {
    const double credit = std::min(table.rate * income, table.mostCredit) -
                          table.phaseOutRate * AtLeastZero(income - table.phaseOutStart);
    return AtLeastZero(credit);
}

// The credit the EIC table prints on the row an income falls in: worked at
// the row's middle (the last row ends where the credit does), to the cent
// and then to the dollar, 50 cents up.
double CreditFromTheTable(double income, const EarnedIncomeCreditTable& table) {
    if (income <= 0 || income >= table.noCreditFrom) return 0;
    const double rowStart = std::floor(income / table.rowWidth) * table.rowWidth;
    const double rowEnd = std::min(rowStart + table.rowWidth, table.noCreditFrom);
    const double credit = ToNearestCent(CreditFromTheRates((rowStart + rowEnd) / 2, table));
    return std::floor(credit + 0.5);
}

}  // namespace

double ToNearestCent(double amount) { return std::floor(amount * 100 + 0.5) / 100; }

double TaxableSocialSecurity(double benefits, double otherIncome, WorksheetStatus status,
                             const SocialSecurityWorksheet& table) {
    if (benefits <= 0) return 0;
    double base = table.baseSingle;
    if (status == WorksheetStatus::Joint) base = table.baseJoint;
    if (status == WorksheetStatus::Separate) base = table.baseSeparate;
    const double half = table.benefitShare * benefits;
    const double excess = AtLeastZero(otherIncome + half - base);
    return ToNearestCent(std::min(half, table.benefitShare * excess));
}

double EarnedIncomeCredit(double earnedIncome, double adjustedGrossIncome, const EarnedIncomeCreditTable& table,
                          CreditWorking working) {
    const auto credit = [&](double income) {
        return working == CreditWorking::AsTheTable ? CreditFromTheTable(income, table)
                                                    : CreditFromTheRates(income, table);
    };
    if (earnedIncome <= 0) return 0;
    const double forEarnings = credit(earnedIncome);
    if (adjustedGrossIncome < table.phaseOutStart) return forEarnings;
    return std::min(forEarnings, credit(adjustedGrossIncome));
}

double ChildCareRate(double adjustedGrossIncome, const ChildCareCreditTable& table) {
    if (adjustedGrossIncome <= table.highestRateIncome) return table.highestRate;
    const double steps = std::ceil((adjustedGrossIncome - table.highestRateIncome) / table.stepIncome);
    return std::max(table.lowestRate, table.highestRate - steps * table.stepRate);
}

double ChildCareCredit(const ChildCareInputs& in, const ChildCareCreditTable& table) {
    if (in.qualifyingPersons <= 0 || in.expenses <= 0) return 0;
    const double limit = in.qualifyingPersons == 1 ? table.expenseLimitOne : table.expenseLimitTwoOrMore;
    // The expenses up to the limit and to the earnings, at the rate.
    const double allowed = AtLeastZero(std::min({in.expenses, limit, in.lowerEarnedIncome}));
    const double credit = ToNearestCent(allowed * ChildCareRate(in.adjustedGrossIncome, table));
    return std::min(credit, AtLeastZero(in.taxLimit));
}

double DependantBasicDeduction(double earnedIncome, double regularBasic, const DependantDeductionTable& table) {
    return std::min(std::max(table.smallestDeduction, earnedIncome), regularBasic);
}

MinimumTax AlternativeMinimumTax(double minimumTaxableIncome, double regularTax, WorksheetStatus status,
                                 const MinimumTaxTable& table) {
    MinimumTaxColumn column = table.single;
    if (status == WorksheetStatus::Joint) column = table.joint;
    if (status == WorksheetStatus::Separate) column = table.separate;
    MinimumTax result;
    // The exemption less a quarter of the excess over the limit.
    const double cut = table.exemptionPhaseOutRate * AtLeastZero(minimumTaxableIncome - column.phaseOutFrom);
    result.exemption = AtLeastZero(column.exemption - cut);
    // 21% of what the exemption leaves, less the regular tax.
    result.tentative = ToNearestCent(table.rate * AtLeastZero(minimumTaxableIncome - result.exemption));
    result.tax = AtLeastZero(result.tentative - regularTax);
    return result;
}

PayrollTax PayrollTaxOnWages(double wages, const PayrollTaxTable& table) {
    const double taxed = std::min(AtLeastZero(wages), table.wageBase);
    return {.employee = ToNearestCent(taxed * table.employeeRate),
            .employer = ToNearestCent(taxed * table.employerRate)};
}

}  // namespace tax1989
