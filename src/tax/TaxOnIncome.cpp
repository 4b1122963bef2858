// The income tax on a taxable income: tax-table rows, rate schedules and the top range.
#include "tax/TaxOnIncome.h"

#include <cmath>

namespace tax1989 {

namespace {

namespace P = TaxParameters;

constexpr int FirstRange = 2;
constexpr int LastRange = 4;
// Row 5's limit of 0 closes the search: no income lies above row 4's limit
// and at most 0.
constexpr int ClosingRow = 5;

// The tax table's three smallest rows hold fixed amounts.
double SmallestRowTax(double income) {
    if (income < P::NoTaxBelow) return 0;
    if (income < P::SmallestRowLimit) return P::SmallestRowTax;
    return P::SecondRowTax;
}

// The income the table applies the schedule to: the middle of its row, 25
// wide below 3000 and 50 wide from there; from the ceiling up, the income.
double TableIncome(double income) {
    if (income < P::NarrowRowLimit)
        return std::floor(income / P::NarrowRowWidth) * P::NarrowRowWidth + P::NarrowRowWidth / 2;
    if (income < P::TaxTableCeiling)
        return std::floor(income / P::WideRowWidth) * P::WideRowWidth + P::WideRowWidth / 2;
    return income;
}

// Above row 4's limit (and at 0 or below): the tax at that limit, the top
// rate on the excess, and the phase-out that takes back the exemptions'
// benefit, capped per exemption.
double TopRangeTax(double income, int status, double exemptions, const TaxTables& tables) {
    const double excess = income - tables.limit(status, LastRange);
    const double basePart = tables.TopRangeBase(status);
    const double ratePart = excess * P::TopRangeRate;
    const double cap = exemptions * P::PhaseOutPerExemption;
    const double phaseOut = excess * P::PhaseOutRate;
    const double extraPart = phaseOut < cap ? phaseOut : cap;
    return (basePart + ratePart) + extraPart;
}

}  // namespace

double RoundToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0)) return down + 1;
    return down;
}

double TaxOnIncome(double income, double filingStatus, double exemptions, const TaxTables& tables) {
    const int status = static_cast<int>(RoundToEven(filingStatus));
    // An income equal to a limit belongs to the lower range.
    int range = 0;
    for (int row = FirstRange; row <= ClosingRow && range == 0; ++row)
        if (tables.limit(status, row - 1) < income && income <= tables.limit(status, row)) range = row;
    if (range == 0) return TopRangeTax(income, status, exemptions, tables);
    if (income < P::SecondRowLimit) return SmallestRowTax(income);
    // The lower limit comes from the income's own range, not the middle's.
    const double lowerLimit = tables.limit(status, range - 1);
    const double tax = tables.base(status, range) + (TableIncome(income) - lowerLimit) * tables.rate(status, range);
    if (income < P::TaxTableCeiling) return std::floor(tax + 0.5);
    return tax;
}

}  // namespace tax1989
