// The income tax on a taxable income: tax-table rows, rate schedules and the top range.
#include "tax/TaxOnIncome.h"

#include <cmath>
#include <cstddef>

namespace tax1989 {

namespace {

namespace P = TaxParameters;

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

// Above the top limit (and at 0 or below): the top range's base, the top
// rate on the excess, and the phase-out that takes back the exemptions'
// benefit, capped per exemption.
double TopRangeTax(double income, const RateSchedule& schedule, double exemptions) {
    const double excess = income - schedule.topLimit;
    const double basePart = schedule.topRangeBase;
    const double ratePart = excess * P::TopRangeRate;
    const double cap = exemptions * P::PhaseOutPerExemption;
    const double phaseOut = excess * P::PhaseOutRate;
    const double extraPart = phaseOut < cap ? phaseOut : cap;
    return (basePart + ratePart) + extraPart;
}

// The range that holds the income; an income equal to a limit belongs to
// the lower range. None for an income above the top limit or at 0 or below.
const ScheduleRow* RangeOf(double income, const RateSchedule& schedule) {
    for (std::size_t row = 0; row < schedule.rows.size(); ++row)
        if (schedule.rows[row].lowerLimit < income && income <= schedule.upperLimit(row)) return &schedule.rows[row];
    return nullptr;
}

}  // namespace

double RoundToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0)) return down + 1;
    return down;
}

double TaxOnIncome(double income, double filingStatus, double exemptions, const TaxTables& tables) {
    const RateSchedule& schedule = tables.RateSchedules[static_cast<std::size_t>(RoundToEven(filingStatus))];
    const ScheduleRow* range = RangeOf(income, schedule);
    if (range == nullptr) return TopRangeTax(income, schedule, exemptions);
    if (income < P::SecondRowLimit) return SmallestRowTax(income);
    // The lower limit comes from the income's own range, not the middle's.
    const double tax = range->taxAtLowerLimit + (TableIncome(income) - range->lowerLimit) * range->rate;
    if (income < P::TaxTableCeiling) return std::floor(tax + 0.5);
    return tax;
}

}  // namespace tax1989
