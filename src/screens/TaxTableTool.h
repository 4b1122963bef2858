// The "TAX TABLE" action: the tax on any taxable income and filing status.
#pragma once

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "ui/Console.h"

namespace tax1989 {

// Asks for an income and a filing status and shows their tax until the user
// answers 0; then returns, and the menu is entered afresh. Uses the return's
// exemption count and changes no line of the return.
void TaxTableTool(Console& console, const TaxTables& taxTables, const LineValues& values);

// A filing status the tool answers: one that rounds to 1..5, the statuses
// the tables hold; the tool asks again for any other but 0.
bool IsTableStatus(double status);

}  // namespace tax1989
