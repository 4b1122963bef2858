// Bounds on the counts and codes typed into a return, and the status put in place of one out of bounds.
#pragma once

#include "model/TaxTables.h"

namespace tax1989::EntryLimits {

inline constexpr double MinExemptions = 0;
inline constexpr double MaxExemptions = 20;
inline constexpr double LowestFilingStatus = static_cast<double>(FilingStatus::Single);
inline constexpr double HighestFilingStatus = static_cast<double>(FilingStatus::Widow);
inline constexpr double DefaultFilingStatus = static_cast<double>(FilingStatus::MarriedJoint);
inline constexpr double MinAgeCount = 0;
inline constexpr double MaxAgeCount = 2;
// The standard deduction table's box counts, first to last.
inline constexpr double MinBoxCount = 0;
inline constexpr double MaxBoxCount = 4;

}  // namespace tax1989::EntryLimits
