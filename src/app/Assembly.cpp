// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "files/PrintedReturn.h"
#include "files/VariableList.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // Printing: the return recalculated first (the menu's entry steps), and
    // the variable list.
    a.menuActions[12] = [&state] {
        PrintReturn(state, [&state] {
            for (const auto& step : state.attachments.menuEntrySteps) step();
        });
    };
    a.menuActions[13] = [&state] { PrintVariableList(state); };
}

}  // namespace tax1989
