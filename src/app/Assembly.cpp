// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <optional>

#include "app/Rescue.h"
#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "help/Help.h"
#include "model/LineCatalogue.h"
#include "screens/ExplanationWindow.h"
#include "screens/TaxTableTool.h"
#include "session/Confirmation.h"
#include "session/ErrorRecovery.h"
#include "session/LeaveProgram.h"
#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"
#include "ui/FormEditor.h"
#include "ui/TitleScreens.h"
#include "ui/RunProgram.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here. The actions capture the
    // state and hand each operation only the parts it uses.

    // Form editor: each page's item opens it on a screen cleared in the
    // colours the menu selected; F1 and Esc reach help and the recalculation
    // as attached below.
    for (const FormPage& page : FormPages)
        a.menuActions[page.item] = [&state, &page] {
            state.screen.console.clearScreen();
            EditFormPage(state.screen, state.tables, state.taxReturn.values, page,
                         {.help = state.attachments.helpAction,
                          .recalculate = state.attachments.escAction,
                          .explain = state.attachments.explainAction,
                          .fileName = state.taxReturn.currentFileName,
                          .returnChanged = state.attachments.returnChanged,
                          .entryToCheck = state.attachments.entryToCheck});
        };

    // The tax engine: the recalculation on every menu entry and every Esc,
    // and the tax-table tool.
    const auto recalculate = [&state] { RecalculateReturn(state.taxReturn.values, state.tables.taxTables); };
    a.menuEntrySteps.emplace_back(recalculate);
    a.escAction = recalculate;
    a.menuActions[MenuItem::TaxTable] = [&state] {
        TaxTableTool(state.screen.console, state.tables.taxTables, state.taxReturn.values);
    };

    // Title screens at start-up; help on F1 in the form editor.
    a.titleScreenStep = [&state] { showTitleScreens(state.screen.console, state.platform.clock); };
    a.helpAction = [&state] { showHelp(state.screen); };
    // '?' on a form page: the line's working, over the page as help is.
    a.explainAction = [&state](const FormPage& page, int line) {
        ShowExplanation(state.screen, state.tables, state.taxReturn.values, page, line);
    };

    // Return files, failure recovery and leaving; zeroing asks as leaving does.
    a.failureHandler = [&state] { recoverFromFailure(state.screen.console); };
    a.menuActions[MenuItem::LoadFile] = [&state] { LoadReturnFile(state.screen, state.taxReturn); };
    a.menuActions[MenuItem::FileSave] = [&state] { SaveReturnFile(state.screen, state.taxReturn); };
    const auto unsaved = [&state] { return ReturnNeedsRescue(state.taxReturn, state.tables.taxTables); };
    a.menuActions[MenuItem::ZeroAllVariables] = [&state, unsaved] {
        if (ConfirmedWithYes(state.screen, ZeroQuestion, unsaved())) ZeroAllValues(state.taxReturn.values);
    };
    a.menuActions[MenuItem::ReturnToDos] = [&state, unsaved] { leaveProgram(state.screen, unsaved()); };
    a.menuActions[MenuItem::End] = [&state, unsaved] { leaveProgram(state.screen, unsaved()); };

    // Row 24 of the menu and the form pages: whether the return is saved, and
    // the first entry that the recalculation cannot use as it stands.
    a.returnChanged = unsaved;
    a.entryToCheck = [&state] {
        const std::optional<EntryProblem> problem = FirstEntryProblem(state.taxReturn.values, state.tables.taxTables);
        return problem ? EntryName(problem->index) : std::string();
    };

    // Printing, on a screen cleared in the colours the menu has set: the
    // return, recalculated before its first page, and the variable list.
    a.menuActions[MenuItem::TaxReturnPrinted] = [&state, recalculate] {
        recalculate();
        state.screen.console.clearScreen();
        PrinterPort printer(state.platform.printer);
        PrintReturn(printer, state.tables.catalogue, state.taxReturn, state.platform.clock);
    };
    a.menuActions[MenuItem::VariableListToPrinter] = [&state] {
        state.screen.console.clearScreen();
        PrinterPort printer(state.platform.printer);
        PrintVariableList(printer, state.tables.catalogue);
    };
}

}  // namespace tax1989
