// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <cstddef>

#include "files/PrintedReturn.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "session/Confirmation.h"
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

    // Form editor: the first nine items open the form pages, in the order of
    // FormPages, on a screen cleared in the colours the menu selected.
    for (std::size_t page = 0; page < FormPages.size(); ++page)
        a.menuActions[static_cast<MenuItem>(static_cast<int>(MenuItem::Form1040Page1) + static_cast<int>(page))] =
            [&state, page] {
                state.console.clearScreen();
                EditFormPage(state, FormPages[page]);
            };

    // The tax engine: its tables, the recalculation on every menu entry and
    // every Esc, and the tax-table tool.
    a.tableLoaders.push_back([&state](DataItemReader& reader) { LoadTaxTables(reader, state.taxTables); });
    const auto recalculate = [&state] { RecalculateReturn(state.values, state.taxTables); };
    a.menuEntrySteps.push_back(recalculate);
    a.escAction = recalculate;
    a.menuActions[MenuItem::TaxTable] = [&state] { TaxTableTool(state); };

    // Title screens at start-up; help on F1 in the form editor.
    a.titleScreenStep = [&state] { showTitleScreens(state); };
    a.helpAction = [&state] { showHelp(state); };

    // Return files, failure recovery and leaving; zeroing asks as leaving does.
    a.failureHandler = [&state] { recoverFromFailure(state); };
    a.menuActions[MenuItem::LoadFile] = [&state] { LoadReturnFile(state); };
    a.menuActions[MenuItem::FileSave] = [&state] { SaveReturnFile(state); };
    a.menuActions[MenuItem::ZeroAllVariables] = [&state] {
        if (ConfirmedWithYes(state, ZeroQuestion)) ZeroAllValues(state);
    };
    a.menuActions[MenuItem::ReturnToDos] = [&state] { leaveProgram(state); };
    a.menuActions[MenuItem::End] = [&state] { leaveProgram(state); };

    // Printing: the return, recalculated before its first page, and the
    // variable list.
    a.menuActions[MenuItem::TaxReturnPrinted] = [&state, recalculate] { PrintReturn(state, recalculate); };
    a.menuActions[MenuItem::VariableListToPrinter] = [&state] { PrintVariableList(state); };
}

}  // namespace tax1989
