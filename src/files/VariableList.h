// The variable list: every catalogue row with the index that names it.
#pragma once

#include "files/PrinterPort.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

// Menu item "VARIABLE LIST TO PRINTER": rows 0 to the end row, one line each
// with index, line number and label, then the printout ends. No heading, no
// amounts, no form feed: the list starts where the paper stands.
void PrintVariableList(PrinterPort& printer, const LineCatalogue& catalogue);

}  // namespace tax1989
