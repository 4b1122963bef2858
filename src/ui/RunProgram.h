// Start-up and the program's single loop.
#pragma once

namespace tax1989 {

struct ProgramState;

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
int runProgram(ProgramState& state);

}  // namespace tax1989
