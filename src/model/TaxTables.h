// Every tax figure of 1989: the tables read from the item list and the fixed parameters.
#pragma once

#include <cstdint>

#include "model/DataItems.h"

namespace tax1989 {

enum class FilingStatus : std::int16_t {
    Single = 1,
    MarriedJoint = 2,
    MarriedSeparate = 3,
    HeadOfHousehold = 4,
    Widow = 5,
};

struct TaxTables {
    // Cells (status 0..5, row 0..5, column 0..3). Column 1 is the row's upper
    // limit, column 2 the tax at its lower limit, column 3 the rate above it.
    // Cell (status, 0, 0) holds that status's TopRangeBase.
    double RateSchedule[6][6][4] = {};
    // (DeductionColumn 0..3, box count 0..4).
    std::int16_t StandardDeductionTable[4][5] = {};
    std::int16_t ExemptionAmount = 0;

    double limit(int status, int row) const { return RateSchedule[status][row][1]; }
    double base(int status, int row) const { return RateSchedule[status][row][2]; }
    double rate(int status, int row) const { return RateSchedule[status][row][3]; }
    double TopRangeBase(int status) const { return RateSchedule[status][0][0]; }
};

// Reads the 100 tax-table items that follow the line catalogue.
void LoadTaxTables(DataItemReader& reader, TaxTables& tables);

// The constants the computation applies in place. Those that are 32-bit
// floats widened to 64 bits are written that way, so each holds exactly the
// widened value (0.075f is 0.07500000298023224).
namespace TaxParameters {
inline constexpr double MealsDisallowedRate = double(0.2f);
inline constexpr double MedicalFloorRate = double(0.075f);
inline constexpr double PersonalInterestRate = double(0.2f);
inline constexpr double MiscFloorRate = double(0.02f);
inline constexpr double CapitalLossLimit = -3000;
inline constexpr double SeparateCapitalLossLimit = -1500;
inline constexpr double SeMinimumEarnings = 400;
inline constexpr double SeWageBase = 48000;
inline constexpr double SeTaxRate = double(0.1302f);
inline constexpr double CentsUp = 100;
inline constexpr double CentsDown = double(0.01f);
inline constexpr double MaxExemptions = 20;
inline constexpr double LowestFilingStatus = 1;
inline constexpr double HighestFilingStatus = 5;
inline constexpr double DefaultFilingStatus = 2;
inline constexpr double MaxAgeCount = 2;
inline constexpr double MaxBoxCount = 4;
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
// 28% of the 2000 exemption: the benefit that the phase-out takes back.
inline constexpr double PhaseOutPerExemption = 560;
inline constexpr std::int16_t ExemptionAmount = 2000;
}  // namespace TaxParameters

}  // namespace tax1989
