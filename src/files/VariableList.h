// The variable list: every catalogue row with the index that names it.
#pragma once

#include "ui/Program.h"

namespace tax1989 {

// Menu item "VARIABLE LIST TO PRINTER": clears the screen and prints rows 0
// to the end row, one line each with index, line number and label. No
// heading, no amounts, no form feed: the list starts where the paper stands.
void PrintVariableList(ProgramState& state);

}  // namespace tax1989
