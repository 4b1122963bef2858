// The title screen with its logo animation, and the two instruction screens.
#pragma once

namespace tax1989 {

struct ProgramState;

void showTitleScreens(ProgramState& state);

}  // namespace tax1989
