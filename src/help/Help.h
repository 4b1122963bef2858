// Help screens: the topic menu over a copy of the form page, and the five topic texts.
#pragma once

namespace tax1989 {

struct Screen;

// F1 in the form editor. Draws only on pages 2 and 3; on return page 1 is
// active and visible exactly as it was, and the colours are NormalText.
// Does nothing when help is disabled.
void showHelp(Screen& screen);

}  // namespace tax1989
