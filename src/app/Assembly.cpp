// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <cstddef>

#include "files/PrintedReturn.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "session/ErrorRecovery.h"
#include "help/Help.h"
#include "session/LeaveProgram.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxTableTool.h"
#include "model/LineCatalogue.h"
#include "ui/FormEditor.h"
#include "ui/TitleScreens.h"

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

    // The tax engine: its tables, the recalculation on every menu entry and
    // every Esc, and the tax-table tool.
    a.tableLoaders.push_back([&state](DataItemReader& reader) { LoadTaxTables(reader, state.taxTables); });
    const auto recalculate = [&state] { RecalculateReturn(state.values, state.taxTables); };
    a.menuEntrySteps.push_back(recalculate);
    a.escAction = recalculate;
    a.menuActions[16] = [&state] { TaxTableTool(state); };

    // Title screens at start-up; help on F1 in the form editor.
    a.titleScreenStep = [&state] { showTitleScreens(state); };
    a.helpAction = [&state] { showHelp(state); };

    // Return files, failure recovery and leaving: LOAD FILE (10), FILE SAVE
    // (11), ZERO ALL VARIABLES (14), RETURN TO DOS (15) and END (17).
    a.failureHandler = [&state] { recoverFromFailure(state); };
    a.menuActions[10] = [&state] { LoadReturnFile(state); };
    a.menuActions[11] = [&state] { SaveReturnFile(state); };
    a.menuActions[14] = [&state] { ZeroAllValues(state); };
    a.menuActions[15] = [&state] { leaveProgram(state); };
    a.menuActions[17] = [&state] { leaveProgram(state); };

    // Printing: the return, recalculated before its first page, and the
    // variable list.
    a.menuActions[12] = [&state, recalculate] { PrintReturn(state, recalculate); };
    a.menuActions[13] = [&state] { PrintVariableList(state); };
}

}  // namespace tax1989
