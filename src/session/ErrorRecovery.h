// The one screen shown for every failed file, directory or printer operation.
#pragma once

#include "ui/Console.h"

namespace tax1989 {

// The main menu's failure handler: the three fixed lines, then "HIT ENTER TO
// CONTINUE". Returns, and the menu is entered afresh.
void recoverFromFailure(Console& console);

}  // namespace tax1989
