// Puts the program together: fills every attachment point of the program state.
#pragma once

#include "ui/Program.h"

namespace tax1989 {

void AttachEverything(ProgramState& state);

}  // namespace tax1989
