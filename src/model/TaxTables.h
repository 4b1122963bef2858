// Every tax figure of 1989: the rate schedules, the standard deductions and the fixed parameters, as compile-time tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ratio>

namespace tax1989 {

enum class FilingStatus : std::int16_t {
    Single = 1,
    MarriedJoint = 2,
    MarriedSeparate = 3,
    HeadOfHousehold = 4,
    Widow = 5,
};

// One income range of a rate schedule. Its lower limit is exclusive: an
// income equal to a limit belongs to the range below it.
struct ScheduleRow {
    double lowerLimit = 0;
    double taxAtLowerLimit = 0;
    double rate = 0;  // on income above the lower limit

    friend constexpr bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

// The schedule of one filing status: three ranges up to topLimit, then the
// top range, which starts again from its own base.
struct RateSchedule {
    std::array<ScheduleRow, 3> rows{};
    double topLimit = 0;  // the last range's upper limit, inclusive
    double topRangeBase = 0;

    friend constexpr bool operator==(const RateSchedule&, const RateSchedule&) = default;
};

// The standard deduction of one column by the number of Form 1040 line 33a
// boxes (age 65 or older, blind) checked, 0 to 4.
enum class DeductionColumn : int { Single, MarriedJointOrWidow, MarriedSeparate, HeadOfHousehold };

struct StandardDeductionRow {
    DeductionColumn column{};
    std::array<std::int16_t, 5> byBoxCount{};
};

struct TaxTables {
    // By FilingStatus code 1 to 5; entry 0 serves no status and stays empty.
    std::array<RateSchedule, 6> RateSchedules{};
    // By DeductionColumn.
    std::array<StandardDeductionRow, 4> StandardDeductionTable{};
};

// The three rates of every schedule. They are the nearest 64-bit values of
// the decimals (so .28 here is not the 32-bit TopRangeRate below).
namespace ScheduleRates {
inline constexpr double First = .15;
inline constexpr double Second = .28;
inline constexpr double Third = .33;
}  // namespace ScheduleRates

// The tax a schedule's range gives at its upper limit: what the next range,
// or the top range, starts from.
constexpr double TaxAtUpperLimit(const ScheduleRow& row, double upperLimit) {
    return row.taxAtLowerLimit + (upperLimit - row.lowerLimit) * row.rate;
}

// Schedule X: single.
inline constexpr RateSchedule ScheduleX{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 18550, .taxAtLowerLimit = 2782.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 44900, .taxAtLowerLimit = 10160.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 93130,
    .topRangeBase = 26076.4,
};

// Schedule Y-1: married filing jointly, and qualifying widow(er).
inline constexpr RateSchedule ScheduleY1{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 30950, .taxAtLowerLimit = 4642.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 74850, .taxAtLowerLimit = 16934.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 155320,
    .topRangeBase = 43489.6,
};

// Schedule Y-2: married filing separately.
inline constexpr RateSchedule ScheduleY2{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 15475, .taxAtLowerLimit = 2321.25, .rate = ScheduleRates::Second},
        {.lowerLimit = 37425, .taxAtLowerLimit = 8467.25, .rate = ScheduleRates::Third},
    }},
    .topLimit = 117895,
    .topRangeBase = 35022.35,
};

// Schedule Z: head of household.
inline constexpr RateSchedule ScheduleZ{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 24850, .taxAtLowerLimit = 3727.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 64200, .taxAtLowerLimit = 14745.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 128810,
    .topRangeBase = 36066.8,
};

namespace ScheduleChecks {
constexpr bool LimitsRise(const RateSchedule& s) {
    return s.rows[0].lowerLimit == 0 && s.rows[0].lowerLimit < s.rows[1].lowerLimit &&
           s.rows[1].lowerLimit < s.rows[2].lowerLimit && s.rows[2].lowerLimit < s.topLimit;
}
// Each range starts from the tax the range below gives at its limit, and
// the top range from the tax of the last range at the top limit: exactly
// where the 64-bit sum gives the printed figure, else within a cent.
constexpr bool WithinACent(double a, double b) { return a - b < 0.005 && b - a < 0.005; }
constexpr bool RowJoins(const RateSchedule& s, std::size_t row) {
    return s.rows[row].taxAtLowerLimit == TaxAtUpperLimit(s.rows[row - 1], s.rows[row].lowerLimit);
}
constexpr bool TopJoins(const RateSchedule& s) { return s.topRangeBase == TaxAtUpperLimit(s.rows[2], s.topLimit); }
constexpr bool TopJoinsWithinACent(const RateSchedule& s) {
    return WithinACent(s.topRangeBase, TaxAtUpperLimit(s.rows[2], s.topLimit));
}
}  // namespace ScheduleChecks

static_assert(ScheduleChecks::LimitsRise(ScheduleX) && ScheduleChecks::LimitsRise(ScheduleY1) &&
              ScheduleChecks::LimitsRise(ScheduleY2) && ScheduleChecks::LimitsRise(ScheduleZ));
static_assert(ScheduleChecks::RowJoins(ScheduleX, 1) && ScheduleChecks::RowJoins(ScheduleX, 2) &&
              ScheduleChecks::TopJoins(ScheduleX));
static_assert(ScheduleChecks::RowJoins(ScheduleY1, 1) && ScheduleChecks::RowJoins(ScheduleY1, 2) &&
              ScheduleChecks::TopJoinsWithinACent(ScheduleY1));
static_assert(ScheduleChecks::RowJoins(ScheduleY2, 1) && ScheduleChecks::RowJoins(ScheduleY2, 2) &&
              ScheduleChecks::TopJoinsWithinACent(ScheduleY2));
static_assert(ScheduleChecks::RowJoins(ScheduleZ, 1) && ScheduleChecks::TopJoins(ScheduleZ) &&
              ScheduleChecks::WithinACent(ScheduleZ.rows[2].taxAtLowerLimit,
                                          TaxAtUpperLimit(ScheduleZ.rows[1], ScheduleZ.rows[2].lowerLimit)));

// Form 1040 line 34: the standard deduction, raised for each line 33a box.
inline constexpr std::array<StandardDeductionRow, 4> StandardDeductions{{
    {.column = DeductionColumn::Single, .byBoxCount = {3100, 3850, 4600, 4600, 4600}},
    {.column = DeductionColumn::MarriedJointOrWidow, .byBoxCount = {5200, 5800, 6400, 7000, 7600}},
    {.column = DeductionColumn::MarriedSeparate, .byBoxCount = {2600, 3200, 3800, 4400, 5000}},
    {.column = DeductionColumn::HeadOfHousehold, .byBoxCount = {4550, 5300, 6050, 6050, 6050}},
}};

namespace DeductionChecks {
constexpr bool InColumnOrderAndNeverFalling() {
    for (std::size_t c = 0; c < StandardDeductions.size(); ++c) {
        if (StandardDeductions[c].column != static_cast<DeductionColumn>(c)) return false;
        for (std::size_t boxes = 1; boxes < StandardDeductions[c].byBoxCount.size(); ++boxes)
            if (StandardDeductions[c].byBoxCount[boxes] < StandardDeductions[c].byBoxCount[boxes - 1]) return false;
    }
    return true;
}
}  // namespace DeductionChecks
static_assert(DeductionChecks::InColumnOrderAndNeverFalling());

// The tables the computation reads. A qualifying widow(er) is taxed on the
// joint schedule.
inline constexpr TaxTables TaxTables1989{
    .RateSchedules = {{{}, ScheduleX, ScheduleY1, ScheduleY2, ScheduleZ, ScheduleY1}},
    .StandardDeductionTable = StandardDeductions,
};
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::Single)] == ScheduleX);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::MarriedJoint)] == ScheduleY1);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::MarriedSeparate)] == ScheduleY2);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::HeadOfHousehold)] == ScheduleZ);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::Widow)] == ScheduleY1);

// The figures of the law that the computation applies in place. Those that
// are 32-bit floats widened to 64 bits are written that way, so each holds
// exactly the widened value (0.075f is 0.07500000298023224).
namespace TaxParameters {
inline constexpr double MealsDisallowedRate = double(0.2f);
inline constexpr double MedicalFloorRate = double(0.075f);
inline constexpr double PersonalInterestRate = double(0.2f);
inline constexpr double MiscFloorRate = double(0.02f);
inline constexpr double CapitalLossLimit = -3000;
inline constexpr double SeparateCapitalLossLimit = -1500;
inline constexpr double SeMinimumEarnings = 400;
inline constexpr double SeWageBase = 48000;
// 13.02% as an exact fraction, so that the self-employment tax comes out to the cent.
using SeTaxRate = std::ratio<1302, 10000>;
inline constexpr double TaxTableCeiling = 50000;
inline constexpr double NarrowRowLimit = 3000;
inline constexpr double NarrowRowWidth = 25;
inline constexpr double WideRowWidth = 50;
// The three smallest rows of the tax table: below 5 no tax, below 15 two
// dollars, below 25 three dollars.
inline constexpr double NoTaxBelow = 5;
inline constexpr double SmallestRowLimit = 15;
inline constexpr double SmallestRowTax = 2;
inline constexpr double SecondRowLimit = 25;
inline constexpr double SecondRowTax = 3;
// Above the top limit the rate falls back to the second range's 28%, as a
// 32-bit constant widened.
inline constexpr double TopRangeRate = double(float(ScheduleRates::Second));
inline constexpr double PhaseOutRate = double(0.05f);
// Form 1040 line 36: the amount per exemption.
inline constexpr std::int16_t ExemptionAmount = 2000;
// The phase-out takes back what each exemption saves at the 28% rate.
inline constexpr double ExemptionBenefitRate = ScheduleRates::Second;
inline constexpr double PhaseOutPerExemption = ExemptionBenefitRate * ExemptionAmount;
static_assert(PhaseOutPerExemption == 560);
}  // namespace TaxParameters

}  // namespace tax1989
