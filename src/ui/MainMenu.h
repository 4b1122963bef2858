// The main menu: one entry of it, as the program's loop runs it again and again.
#pragma once

#include "ui/Program.h"

namespace tax1989 {

// One entry of the main menu: recalculation, drawing, keys, the chosen action.
// Returns when the action has ended (normally or through a failure).
void MainMenu(ProgramState& state);

// Writes the item at bar position 1 to MenuItemCount on its row.
void DrawMenuItem(ProgramState& state, int position);

}  // namespace tax1989
