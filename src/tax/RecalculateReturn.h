// The recalculation of every computed line of the return.
#pragma once

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "tax/Trace.h"

namespace tax1989 {

// Fills every computed line from the lines the user typed, form by form, and
// corrects the out-of-range filing status, age, exemption and box counts and
// Form 1040 line 66 in place. The result depends on the input lines alone:
// a second run straight after the first changes nothing.
void RecalculateReturn(LineValues& values, const TaxTables& tables);
// The same, recording in `trace` every step and the step of each line it
// writes; the values come out bit for bit as above.
void RecalculateReturn(LineValues& values, const TaxTables& tables, Trace& trace);

// Schedule SE line 9, line 7 times the exact rate, and Form 1040 line 48,
// the same product to the nearest cent (half a cent up), both from the cents
// line 7 shows.
struct SelfEmploymentTax {
    double line9 = 0;
    double line48 = 0;
};
SelfEmploymentTax SelfEmploymentTaxOf(double line7, const ExactRate& rate);

// The filing status whose standard deduction the status takes: rounded ties
// to even, a widow(er) taking the married-joint column.
double StandardDeductionStatus(double filingStatus);

}  // namespace tax1989
