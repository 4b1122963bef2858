// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "files/PrintedReturn.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "session/Confirmation.h"
#include "session/ErrorRecovery.h"
#include "help/Help.h"
#include "session/LeaveProgram.h"
#include "app/Rescue.h"
#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxTableTool.h"
#include "model/LineCatalogue.h"
#include "ui/FormEditor.h"
#include "ui/TitleScreens.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // Form editor: each page's item opens it on a screen cleared in the
    // colours the menu selected.
    for (const FormPage& page : FormPages)
        a.menuActions[page.item] = [&state, &page] {
            state.console.clearScreen();
            EditFormPage(state, page);
        };

    // The tax engine: the recalculation on every menu entry and every Esc,
    // and the tax-table tool.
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
        if (ConfirmedWithYes(state, ZeroQuestion, ReturnNeedsRescue(state))) ZeroAllValues(state);
    };
    a.menuActions[MenuItem::ReturnToDos] = [&state] { leaveProgram(state, ReturnNeedsRescue(state)); };
    a.menuActions[MenuItem::End] = [&state] { leaveProgram(state, ReturnNeedsRescue(state)); };

    // Row 24 of the menu and the form pages: whether the return is saved, and
    // the first entry that the recalculation cannot use as it stands.
    a.returnChanged = [&state] { return ReturnNeedsRescue(state); };
    a.entryToCheck = [&state] {
        const std::optional<EntryProblem> problem = FirstEntryProblem(state.values, state.taxTables);
        return problem ? EntryName(problem->index) : std::string();
    };

    // Printing: the return, recalculated before its first page, and the
    // variable list.
    a.menuActions[MenuItem::TaxReturnPrinted] = [&state, recalculate] { PrintReturn(state, recalculate); };
    a.menuActions[MenuItem::VariableListToPrinter] = [&state] { PrintVariableList(state); };
}

}  // namespace tax1989
