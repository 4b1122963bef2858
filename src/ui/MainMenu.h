// The main menu: one entry of it, as the program's loop runs it again and again.
#pragma once

namespace tax1989 {

struct ProgramState;

// One entry of the main menu: recalculation, drawing, keys, the chosen action.
// Returns when the action has ended (normally or through a failure).
void MainMenu(ProgramState& state);

}  // namespace tax1989
