// The income tax on a taxable income: tax-table rows, rate schedules and the top range.
#include "tax/TaxOnIncome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Invariant.h"
#include "model/NumberText.h"
#include "tax/Explanation.h"
#include "tax/Sheets.h"

namespace tax1989 {

namespace {

template <typename Sheet>
using Value = typename Sheet::Value;

// Limits and rows in whole dollars, as the table and schedules print them.
std::string Amount(double value) {
    std::string text = AmountText(value);
    if (text.ends_with(".00")) text.resize(text.size() - 3);
    return text;
}

// The tax table's three smallest rows hold fixed amounts.
template <typename Sheet>
Value<Sheet> SmallestRowTax(const Sheet& s, double income, const TaxTables& tables) {
    const TaxParameters& law = tables.Parameters;
    const FigureNote& note = tables.Notes.SmallestRows;
    if (income < law.NoTaxBelow) return s.rule(s.zero(), [&] { return "TAX TABLE, ROW 0-" + Amount(law.NoTaxBelow); });
    if (income < law.SmallestRowLimit)
        return s.rule(s.figure(law.SmallestRowTax, note),
                      [&] { return "TAX TABLE, ROW " + Amount(law.NoTaxBelow) + "-" + Amount(law.SmallestRowLimit); });
    return s.rule(s.figure(law.SecondRowTax, note),
                  [&] { return "TAX TABLE, ROW " + Amount(law.SmallestRowLimit) + "-" + Amount(law.SecondRowLimit); });
}

// The middle of the income's row of the tax table.
double RowMiddle(double income, double width) { return std::floor(income / width) * width + width / 2; }

// Above the top limit (and at 0 or below): the top range's base, the top
// rate on the excess, and the phase-out that takes back the exemptions'
// benefit, capped per exemption.
template <typename Sheet>
Value<Sheet> TopRangeTax(const Sheet& s, const Value<Sheet>& income, const RateSchedule& schedule,
                         const Value<Sheet>& exemptions, const TaxTables& tables) {
    const TaxParameters& law = tables.Parameters;
    const ParameterNotes& notes = tables.Notes;
    const auto excess = income - s.figure(schedule.topLimit, notes.RangeLimit);
    const auto basePart = s.figure(schedule.topRangeBase, notes.RateSchedules);
    const auto ratePart = excess * s.figure(law.TopRangeRate, notes.TopRangeRate);
    const auto cap = exemptions * s.figure(law.PhaseOutPerExemption, notes.PhaseOutPerExemption);
    const auto phaseOut = excess * s.figure(law.PhaseOutRate, notes.PhaseOutRate);
    return (basePart + ratePart) + SmallerOf(cap, phaseOut);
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

std::string RateText(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

}  // namespace

double RoundToEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0)) return down + 1;
    return down;
}

template <typename Sheet>
typename Sheet::Value TaxOnIncomeOf(const Sheet& s, const typename Sheet::Value& incomeAsWorked, double filingStatus,
                                    const typename Sheet::Value& exemptions, const TaxTables& tables) {
    const auto income = s.apply(Operation::ShownCents, AtTheCentsShown(ValueOf(incomeAsWorked)), {incomeAsWorked});
    const double amount = ValueOf(income);
    // Entry 0 of the schedules serves no status; a status past the last
    // (or not a number) would read outside them.
    const double index = RoundToEven(filingStatus);
    TAX1989_INVARIANT(index >= 1 && index < static_cast<double>(tables.RateSchedules.size()));
    const auto status = static_cast<std::size_t>(index);
    const RateSchedule& schedule = tables.RateSchedules[status];
    const TaxParameters& law = tables.Parameters;
    if (!InSchedule(amount, schedule)) {
        return s.rule(TopRangeTax(s, income, schedule, exemptions, tables), [&] {
            if (amount <= 0) return std::string("NO TAX ON AN INCOME OF 0 OR LESS");
            return "TAX RATE " + std::string(tables.ScheduleNames.at(status)) + ", OVER " + Amount(schedule.topLimit) +
                   ", WITH THE EXEMPTION PHASE-OUT";
        });
    }
    if (amount < law.SecondRowLimit) return SmallestRowTax(s, amount, tables);
    // The printed table taxes a row at its middle, so the middle also picks
    // the range: a row that starts at a limit is taxed at the higher rate.
    const bool inTable = amount < law.TaxTableCeiling;
    const double width = amount < law.NarrowRowLimit ? law.NarrowRowWidth : law.WideRowWidth;
    const auto tableIncome = inTable ? s.apply(Operation::RowMiddle, RowMiddle(amount, width),
                                               {income, s.figure(width, tables.Notes.TaxTable)})
                                     : income;
    const ScheduleRow& range = RangeOf(ValueOf(tableIncome), schedule);
    const ParameterNotes& notes = tables.Notes;
    const auto tax =
        s.figure(range.taxAtLowerLimit, notes.RateSchedules) +
        (tableIncome - s.figure(range.lowerLimit, notes.RangeLimit)) * s.figure(range.rate, notes.RangeRate);
    if (inTable) {
        return s.rule(s.apply(Operation::NearestDollar, std::floor(ValueOf(tax) + 0.5), {tax}), [&] {
            const double rowStart = RowMiddle(amount, width) - width / 2;
            return "TAX TABLE, " + std::string(tables.StatusNames.at(status)) + ", ROW " + Amount(rowStart) + "-" +
                   Amount(rowStart + width) + " (" + std::string(tables.ScheduleNames.at(status)) + ", " +
                   RateText(range.rate) + " OVER " + Amount(range.lowerLimit) + ")";
        });
    }
    return s.rule(tax, [&] {
        return "TAX RATE " + std::string(tables.ScheduleNames.at(status)) + ", " + RateText(range.rate) + " OVER " +
               Amount(range.lowerLimit);
    });
}

template Traced TaxOnIncomeOf(const TracingSheet&, const Traced&, double, const Traced&, const TaxTables&);
template double TaxOnIncomeOf(const PlainSheet&, const double&, double, const double&, const TaxTables&);

double TaxOnIncome(double income, double filingStatus, double exemptions, const TaxTables& tables) {
    return TaxOnIncomeOf(PlainSheet(), income, filingStatus, exemptions, tables);
}

}  // namespace tax1989
