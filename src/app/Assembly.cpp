// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <memory>
#include <optional>
#include <string>

#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/ReturnFileActions.h"
#include "files/VariableList.h"
#include "help/Help.h"
#include "model/LineCatalogue.h"
#include "model/ReturnHistory.h"
#include "screens/ExplanationWindow.h"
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

// An undo or redo as the form editor takes it: the line to go to, if any,
// and row 24's words.
HistoryMove MoveOf(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step, bool undone) {
    HistoryMove move{.text = undone ? UndoneText(catalogue, step) : RedoneText(catalogue, step)};
    if (step && step->kind == ReturnStep::Kind::Amount && !step->amounts.empty())
        move.index = step->amounts.front().index;
    return move;
}

// Form editor: each page's item opens it on a screen cleared in the colours
// the menu selected; F1, Esc and row 24 reach help, the recalculation and the
// standing as attached below. Each line's amount as the cursor leaves it is
// a step of the history that u and Ctrl+R go back and forth in; F2 saves
// from the page.
void AttachFormPages(ProgramState& state) {
    for (const FormPage& page : FormPages)
        state.attachments.menuActions[page.item] = [&state, &page] {
            state.screen.console.clearScreen();
            const LineCatalogue& catalogue = state.tables.catalogue;
            EditFormPage(
                state.screen, state.tables, state.taxReturn.values, page,
                {.help = state.attachments.helpAction,
                 .recalculate = state.attachments.escAction,
                 .explain = state.attachments.explainAction,
                 .standing = state.attachments.standing,
                 .amountLeft =
                     [&state](const AmountChange& change) {
                         state.history.record({.kind = ReturnStep::Kind::Amount, .amounts = {change}});
                     },
                 .undo = [&state, &catalogue] { return MoveOf(catalogue, state.history.undo(state.taxReturn), true); },
                 .redo = [&state, &catalogue] { return MoveOf(catalogue, state.history.redo(state.taxReturn), false); },
                 .save = [&state] { return SaveUnderCurrentName(state.screen, state.taxReturn); }});
        };
}

// u and Ctrl+R at the menu, which then comes back with row 24 saying what
// was undone; F2 and Ctrl+S save from there as from a page.
void AttachHistoryKeys(ProgramState& state) {
    const LineCatalogue& catalogue = state.tables.catalogue;
    auto& keys = state.attachments.menuKeys;
    keys.push_back({.key = OrdinaryKey('u'), .action = [&state, &catalogue] {
                        state.rowNotice = UndoneText(catalogue, state.history.undo(state.taxReturn));
                    }});
    keys.push_back({.key = OrdinaryKey('\x12'), .action = [&state, &catalogue] {
                        state.rowNotice = RedoneText(catalogue, state.history.redo(state.taxReturn));
                    }});
    const auto save = [&state] {
        state.screen.console.setColours(state.screen.colours.ActionText);
        state.rowNotice = SaveUnderCurrentName(state.screen, state.taxReturn);
    };
    keys.push_back({.key = ExtendedKey(ScanCode::F2), .action = save});
    keys.push_back({.key = OrdinaryKey('\x13'), .action = save});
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
    // '?' on a form page: the line's working, over the page as help is.
    state.attachments.explainAction = [&state](const FormPage& page, int line) {
        ShowExplanation(state.screen, state.tables, state.taxReturn.values, page, line);
    };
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
    // A load and a zeroing are steps that undo takes back whole.
    a.menuActions[MenuItem::LoadFile] = [&state, changed] {
        const EditedReturn before = state.taxReturn;
        LoadReturnFile(state.screen, state.taxReturn, changed());
        state.history.record(StepBetween(ReturnStep::Kind::Load, before, state.taxReturn));
    };
    a.menuActions[MenuItem::FileSave] = [&state] { SaveReturnFile(state.screen, state.taxReturn); };
    a.menuActions[MenuItem::ZeroAllVariables] = [&state, changed] {
        if (!ConfirmedWithYes(state.screen, ZeroQuestion, changed())) return;
        const EditedReturn before = state.taxReturn;
        ZeroAllValues(state.taxReturn.values);
        state.history.record(StepBetween(ReturnStep::Kind::Zero, before, state.taxReturn));
    };
    a.menuActions[MenuItem::ReturnToDos] = [&state, changed] { leaveProgram(state.screen, changed()); };
    a.menuActions[MenuItem::End] = [&state, changed] { leaveProgram(state.screen, changed()); };
}

// Printing, on a screen cleared in the colours the menu has set: the return,
// recalculated before its first page, and the variable list. Row 24 of the
// menu then says what went where.
void AttachPrinting(ProgramState& state) {
    Attachments& a = state.attachments;
    a.menuActions[MenuItem::TaxReturnPrinted] = [&state] {
        RecalculateReturn(state.taxReturn.values, state.tables.taxTables);
        state.screen.console.clearScreen();
        PrinterPort printer(state.platform.printer);
        PrintReturn(printer, state.tables.catalogue, state.taxReturn, state.platform.clock);
        state.rowNotice = "PRINTED " + std::to_string(FormPages.size()) + " PAGES TO " + state.platform.printer.name();
    };
    a.menuActions[MenuItem::VariableListToPrinter] = [&state] {
        state.screen.console.clearScreen();
        PrinterPort printer(state.platform.printer);
        PrintVariableList(printer, state.tables.catalogue);
        // The list has no sheets of its own: it runs on from where the paper stands.
        state.rowNotice = "PRINTED " + std::to_string(CatalogueRows) + " LINES TO " + state.platform.printer.name();
    };
}

}  // namespace

void AttachEverything(ProgramState& state) {
    AttachFormPages(state);
    AttachTaxEngine(state);
    AttachScreens(state);
    AttachFilesAndStanding(state);
    AttachPrinting(state);
    AttachHistoryKeys(state);
}

}  // namespace tax1989
