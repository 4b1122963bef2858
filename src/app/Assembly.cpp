// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <cstddef>

#include "model/LineCatalogue.h"
#include "ui/FormEditor.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // Form editor: menu items 1 to 9 open the form page of the same number,
    // on a screen cleared in the colours the menu selected.
    for (std::size_t item = 1; item <= FormPages.size(); ++item)
        a.menuActions[item] = [&state, item] {
            state.console.clearScreen();
            EditFormPage(state, FormPages[item - 1]);
        };
}

}  // namespace tax1989
