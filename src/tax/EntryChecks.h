// The entries of a return that the recalculation cannot use as they stand, and whether a return has changed.
#pragma once

#include <optional>
#include <string>

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// One entry the recalculation changes, or uses otherwise than typed.
struct EntryProblem {
    int index = 0;  // in LineValues
    std::string what;  // "7 is not 1 to 5; worked as 2"
};

// The first such entry, by index: the age count outside 0 to 2, a filing
// status other than the whole numbers 1 to 5, exemptions negative,
// fractional or above 20, a line 33A box count other than the whole numbers
// 0 to 4, and a line 66 amount that the refund does not take (below 0, or
// with no overpayment on line 64); failing those, the largest amount (above
// 10^300) of a return some of whose worked lines are beyond the largest
// double. A return with nothing typed (every amount after the age count 0)
// has nothing to check. The values are not changed.
std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const TaxTables& tables);
// The same, with the values already recalculated at hand (`worked`), so that
// no copy is recalculated again.
std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const LineValues& worked);

// The entry as row 24 and the messages name it: the number text without its
// leading blanks, a blank and the label ("1-5 FILING STATUS").
std::string EntryName(int index);

// True when the return differs from the one kept (last loaded or saved):
// once both are recalculated, some amount is not the same.
bool ReturnsDiffer(const LineValues& now, const LineValues& kept, const TaxTables& tables);

}  // namespace tax1989
