// Keeping a return that was not saved when a signal ends the program: a rescue file in the start directory.
#pragma once

#include <string>

#include "model/EditedReturn.h"
#include "model/TaxTables.h"

namespace tax1989 {

// When the return needs it, writes the return as a return file named
// RESCUE.TAX, or RESCUE1.TAX ... RESCUE9.TAX, in the directory (a descriptor
// of it, or AT_FDCWD), never over an existing file or through a link.
// Returns the line for standard error: the name used, or that no file could
// be written; empty when the return needed no rescue.
std::string RescueReturn(const EditedReturn& taxReturn, const TaxTables& taxTables, int directory);

}  // namespace tax1989
