// Keeping a return that was not saved when a signal ends the program: a rescue file in the start directory.
#pragma once

#include <string>

#include "model/EditedReturn.h"
#include "model/TaxTables.h"

namespace tax1989 {

// True when the return in memory holds what no return file does: once both
// are recalculated, it differs from the return last loaded or saved (the
// empty return before any load or save).
bool ReturnNeedsRescue(const EditedReturn& taxReturn, const TaxTables& taxTables);

// When the return needs it, writes the return as a return file named
// RESCUE.TAX, or RESCUE1.TAX ... RESCUE9.TAX, in the directory (a descriptor
// of it, or AT_FDCWD), never over an existing file or through a link.
// Returns the line for standard error: the name used, or that no file could
// be written; empty when the return needed no rescue.
std::string RescueReturn(const EditedReturn& taxReturn, const TaxTables& taxTables, int directory);

}  // namespace tax1989
