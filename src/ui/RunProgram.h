// Start-up and the program's single loop.
#pragma once

#include "ui/Themes.h"

namespace tax1989 {

struct ProgramState;

// The answer to the colour question: asked at start-up, or given in advance.
enum class ColourChoice { Ask, Colour, Monochrome };

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
// The look gives the theme of the colour or monochrome screens chosen.
int runProgram(ProgramState& state, ColourChoice colours = ColourChoice::Ask, const Look& look = {});

}  // namespace tax1989
