// The income tax on a taxable income, from the tax table and the rate schedules.
#pragma once

#include "model/TaxTables.h"

namespace tax1989 {

// The tax for Form 1040 line 38, on the income at the cents the form shows
// it (16 significant digits, then half up at the cents). Below the
// tax-table ceiling it is the tax of the middle of the income's table row in
// whole dollars; from the ceiling up to the schedule's last limit the
// schedule applied to the income itself, with cents; above that limit the
// top rate plus the exemption phase-out. An income of 0 or less gives a
// negative amount; callers decide what to do with it. filingStatus must
// round (ties to even) to 1..5 (anything else is a broken invariant);
// exemptions counts only above the last limit.
double TaxOnIncome(double income, double filingStatus, double exemptions, const TaxTables& tables);

// The same on a sheet of the recalculation (tax/Sheets.h): on the recording
// sheet every step is kept, under the rule that chose it (the table row, the
// schedule and its range, the top range with the phase-out).
template <typename Sheet>
typename Sheet::Value TaxOnIncomeOf(const Sheet& sheet, const typename Sheet::Value& income, double filingStatus,
                                    const typename Sheet::Value& exemptions, const TaxTables& tables);

// Rounding for table indexes: to the nearest whole number, ties to the even
// neighbour (2.5 is 2, 3.5 is 4, -0.5 is 0), whatever the current
// floating-point rounding mode.
double RoundToEven(double value);

}  // namespace tax1989
