// Every tax figure of 1989: the rate schedules and deductions read from the item list, and the fixed parameters.
#pragma once

#include <array>
#include <cstdint>
#include <ratio>

#include "model/DataItems.h"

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
};

// The schedule of one filing status: three ranges up to topLimit, then the
// top range, which starts again from its own base.
struct RateSchedule {
    std::array<ScheduleRow, 3> rows{};
    double topLimit = 0;  // the last range's upper limit, inclusive
    double topRangeBase = 0;
};

struct TaxTables {
    // By FilingStatus code 1 to 5; entry 0 is never loaded.
    std::array<RateSchedule, 6> RateSchedules{};
    // (DeductionColumn 0..3, box count 0..4).
    std::int16_t StandardDeductionTable[4][5] = {};
    std::int16_t ExemptionAmount = 0;
};

// Reads the 100 tax-table items that follow the line catalogue.
void LoadTaxTables(DataItemReader& reader, TaxTables& tables);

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
inline constexpr double TopRangeRate = double(0.28f);
inline constexpr double PhaseOutRate = double(0.05f);
inline constexpr std::int16_t ExemptionAmount = 2000;
// The phase-out takes back what each exemption saves at the 28% rate.
inline constexpr double ExemptionBenefitRate = 0.28;
inline constexpr double PhaseOutPerExemption = ExemptionBenefitRate * ExemptionAmount;
static_assert(PhaseOutPerExemption == 560);
}  // namespace TaxParameters

}  // namespace tax1989
