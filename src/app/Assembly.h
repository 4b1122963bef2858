// Puts the program together: fills every attachment point of the program state.
#pragma once

#include "ui/FixedTables.h"
#include "ui/Program.h"

namespace tax1989 {

void AttachEverything(ProgramState& state);

// The fixed tables as start-up reads them, for what runs without a screen.
FixedTables ReadFixedTables();

}  // namespace tax1989
