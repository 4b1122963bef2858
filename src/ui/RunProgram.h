// Start-up and the program's single loop.
#pragma once

namespace tax1989 {

struct ProgramState;

// The answer to the colour question: asked at start-up, or given in advance.
enum class ColourChoice { Ask, Colour, Monochrome };

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
int runProgram(ProgramState& state, ColourChoice colours = ColourChoice::Ask);

}  // namespace tax1989
