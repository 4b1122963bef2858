// The one screen shown for every failed file, directory or printer operation.
#pragma once

#include <string_view>

#include "ui/Console.h"

namespace tax1989 {

// The main menu's failure handler: the three fixed lines, then "HIT ENTER TO
// CONTINUE". A failure's words (UTF-8), when given, stand in capitals on a
// line of their own between them. Returns, and the menu is entered afresh.
void recoverFromFailure(Console& console, std::string_view shown = {});

}  // namespace tax1989
