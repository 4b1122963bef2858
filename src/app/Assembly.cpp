// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <memory>

#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "help/Help.h"
#include "model/LineCatalogue.h"
#include "screens/TaxTableTool.h"
#include "session/Confirmation.h"
#include "session/ErrorRecovery.h"
#include "session/LeaveProgram.h"
#include "tax/RecalculateReturn.h"
#include "tax/ReturnStanding.h"
#include "ui/FormEditor.h"
#include "ui/TitleScreens.h"
#include "ui/RunProgram.h"

namespace tax1989 {

// Each subsystem attaches its operations here. The actions capture the state
// and hand each operation only the parts it uses.
namespace {

// Form editor: each page's item opens it on a screen cleared in the colours
// the menu selected; F1, Esc and row 24 reach help, the recalculation and the
// standing as attached below.
void AttachFormPages(ProgramState& state) {
    for (const FormPage& page : FormPages)
        state.attachments.menuActions[page.item] = [&state, &page] {
            state.screen.console.clearScreen();
            EditFormPage(state.screen, state.tables, state.taxReturn.values, page,
                         {.help = state.attachments.helpAction,
                          .recalculate = state.attachments.escAction,
                          .standing = state.attachments.standing});
        };
}

// The tax engine: the recalculation on every menu entry and every Esc, and
// the tax-table tool.
void AttachTaxEngine(ProgramState& state) {
    Attachments& a = state.attachments;
    const auto recalculate = [&state] { RecalculateReturn(state.taxReturn.values, state.tables.taxTables); };
    a.menuEntrySteps.emplace_back(recalculate);
    a.escAction = recalculate;
    a.menuActions[MenuItem::TaxTable] = [&state] {
        TaxTableTool(state.screen.console, state.tables.taxTables, state.taxReturn.values);
    };
}

// Title screens at start-up; help on F1 in the menu and the form editor.
void AttachScreens(ProgramState& state) {
    state.attachments.titleScreenStep = [&state] { showTitleScreens(state.screen.console, state.platform.clock); };
    state.attachments.helpAction = [&state] { showHelp(state.screen); };
}

// Row 24 of the menu and the form pages, worked out once after each change;
// return files, failure recovery and leaving, where zeroing asks as leaving
// does whether the return changed.
void AttachFilesAndStanding(ProgramState& state) {
    Attachments& a = state.attachments;
    const auto check = std::make_shared<StandingCheck>(state.tables.taxTables);
    a.standing = [&state, check] { return check->standingOf(state.taxReturn); };
    const auto changed = [&state, check] { return check->returnChanged(state.taxReturn); };
    a.failureHandler = [&state](const std::string& shown) { recoverFromFailure(state.screen.console, shown); };
    a.menuActions[MenuItem::LoadFile] = [&state] { LoadReturnFile(state.screen, state.taxReturn); };
    a.menuActions[MenuItem::FileSave] = [&state] { SaveReturnFile(state.screen, state.taxReturn); };
    a.menuActions[MenuItem::ZeroAllVariables] = [&state, changed] {
        if (ConfirmedWithYes(state.screen, ZeroQuestion, changed())) ZeroAllValues(state.taxReturn.values);
    };
    a.menuActions[MenuItem::ReturnToDos] = [&state, changed] { leaveProgram(state.screen, changed()); };
    a.menuActions[MenuItem::End] = [&state, changed] { leaveProgram(state.screen, changed()); };
}

// Printing, on a screen cleared in the colours the menu has set: the return,
// recalculated before its first page, and the variable list.
void AttachPrinting(ProgramState& state) {
    Attachments& a = state.attachments;
    a.menuActions[MenuItem::TaxReturnPrinted] = [&state] {
        RecalculateReturn(state.taxReturn.values, state.tables.taxTables);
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

}  // namespace

void AttachEverything(ProgramState& state) {
    AttachFormPages(state);
    AttachTaxEngine(state);
    AttachScreens(state);
    AttachFilesAndStanding(state);
    AttachPrinting(state);
}

}  // namespace tax1989
