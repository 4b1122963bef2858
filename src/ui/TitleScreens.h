// The title screen with its logo animation, and the two instruction screens.
#pragma once

#include "system/Clock.h"
#include "ui/Console.h"

namespace tax1989 {

// The clock paces the animation.
void showTitleScreens(Console& console, Clock& clock);

}  // namespace tax1989
