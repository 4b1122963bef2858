// Bounds on the counts and codes typed into a return, and the status put in place of one out of bounds.
#pragma once

#include "model/TaxTables.h"

namespace tax1989::EntryLimits {

// Form 1040 line 6e, the exemptions claimed: the program keeps at most 20.
inline constexpr double MinExemptions = 0;
inline constexpr double MaxExemptions = 20;
// Form 1040 lines 1 to 5, one box per filing status; a status out of bounds
// is worked as married filing jointly.
inline constexpr double LowestFilingStatus = static_cast<double>(FilingStatus::Single);
inline constexpr double HighestFilingStatus = static_cast<double>(FilingStatus::Widow);
inline constexpr double DefaultFilingStatus = static_cast<double>(FilingStatus::MarriedJoint);
// How many of the couple are 65 or older: you and your spouse.
inline constexpr double MinAgeCount = 0;
inline constexpr double MaxAgeCount = 2;
// Form 1040 line 33a has four boxes (you and your spouse, each 65 or older
// and blind): the standard deduction table's box counts, first to last.
inline constexpr double MinBoxCount = 0;
inline constexpr double MaxBoxCount = 4;

}  // namespace tax1989::EntryLimits
