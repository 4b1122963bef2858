// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "help/Help.h"
#include "ui/TitleScreens.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // Title screens at start-up; help on F1 in the form editor.
    a.titleScreenStep = [&state] { showTitleScreens(state); };
    a.helpAction = [&state] { showHelp(state); };
}

}  // namespace tax1989
