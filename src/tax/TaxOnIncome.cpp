// The income tax on a taxable income: tax-table rows, rate schedules and the top range.
#include "tax/TaxOnIncome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/Invariant.h"
#include "model/NumberText.h"

namespace tax1989 {

namespace {

// The tax table's three smallest rows hold fixed amounts.
double SmallestRowTax(double income, const TaxParameters& law) {
    if (income < law.NoTaxBelow) return 0;
    if (income < law.SmallestRowLimit) return law.SmallestRowTax;
    return law.SecondRowTax;
}

// The income the table applies the schedule to: the middle of its row,
// narrow below NarrowRowLimit and wide from there; from the ceiling up, the
// income.
double TableIncome(double income, const TaxParameters& law) {
    if (income < law.NarrowRowLimit)
        return std::floor(income / law.NarrowRowWidth) * law.NarrowRowWidth + law.NarrowRowWidth / 2;
    if (income < law.TaxTableCeiling)
        return std::floor(income / law.WideRowWidth) * law.WideRowWidth + law.WideRowWidth / 2;
    return income;
}

// Above the top limit (and at 0 or below): the top range's base, the top
// rate on the excess, and the phase-out that takes back the exemptions'
// benefit, capped per exemption.
double TopRangeTax(double income, const RateSchedule& schedule, double exemptions, const TaxParameters& law) {
    const double excess = income - schedule.topLimit;
    const double basePart = schedule.topRangeBase;
    const double ratePart = excess * law.TopRangeRate;
    const double cap = exemptions * law.PhaseOutPerExemption;
    const double phaseOut = excess * law.PhaseOutRate;
    const double extraPart = phaseOut < cap ? phaseOut : cap;
    return (basePart + ratePart) + extraPart;
}

// The income at the cents the form shows: a line worked from the 32-bit
// rates may lie a hair below its printed figure (23599.99999 shows as
// 23600.00), and the tax is that of the figure printed.
double AtTheCentsShown(double income) {
    const std::optional<std::int64_t> cents = ShownCents(income);
    return cents ? CentsAmount(*cents) : income;
}

// In both, an income equal to a limit belongs to the range below it.
bool InSchedule(double income, const RateSchedule& schedule) {
    return schedule.rows.front().lowerLimit < income && income <= schedule.topLimit;
}

// The range of an income inside the schedule.
const ScheduleRow& RangeOf(double income, const RateSchedule& schedule) {
    std::size_t row = 0;
    while (row + 1 < schedule.rows.size() && schedule.rows[row + 1].lowerLimit < income) ++row;
    return schedule.rows[row];
}

}  // namespace

double RoundToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0)) return down + 1;
    return down;
}

double TaxOnIncome(double incomeAsWorked, double filingStatus, double exemptions, const TaxTables& tables) {
    const double income = AtTheCentsShown(incomeAsWorked);
    // Entry 0 of the schedules serves no status; a status past the last
    // (or not a number) would read outside them.
    const double index = RoundToEven(filingStatus);
    TAX1989_INVARIANT(index >= 1 && index < static_cast<double>(tables.RateSchedules.size()));
    const RateSchedule& schedule = tables.RateSchedules[static_cast<std::size_t>(index)];
    const TaxParameters& law = tables.Parameters;
    if (!InSchedule(income, schedule)) return TopRangeTax(income, schedule, exemptions, law);
    if (income < law.SecondRowLimit) return SmallestRowTax(income, law);
    // The printed table taxes a row at its middle, so the middle also picks
    // the range: a row that starts at a limit is taxed at the higher rate.
    const double tableIncome = TableIncome(income, law);
    const ScheduleRow& range = RangeOf(tableIncome, schedule);
    const double tax = range.taxAtLowerLimit + (tableIncome - range.lowerLimit) * range.rate;
    if (income < law.TaxTableCeiling) return std::floor(tax + 0.5);
    return tax;
}

}  // namespace tax1989
