// The recalculation of every computed line of the return.
#pragma once

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// Fills every computed line from the lines the user typed, form by form, and
// corrects the out-of-range filing status, age, exemption and box counts and
// Form 1040 line 66 in place. The result depends on the input lines alone:
// a second run straight after the first changes nothing.
void RecalculateReturn(LineValues& values, const TaxTables& tables);

// The filing status whose standard deduction the status takes: rounded ties
// to even, a widow(er) taking the married-joint column.
double StandardDeductionStatus(double filingStatus);

}  // namespace tax1989
