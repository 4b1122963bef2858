// The form editor: one form page, its cursor and the typing of amounts.
#pragma once

#include <functional>
#include <string>

#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "model/ReturnHistory.h"
#include "ui/FixedTables.h"
#include "ui/Screen.h"
#include "ui/AmountEntry.h"

namespace tax1989 {

// An undo or redo as the editor sees it: the row the step changed (-1 for a
// zeroing, a load or no step) and row 24's words about it (UTF-8).
struct HistoryMove {
    int index = -1;
    std::string text;
};

// What the editor's keys reach outside it; an empty one does nothing.
struct FormEditorHooks {
    std::function<void()> help = {};  // F1; leaves the screen as it found it
    std::function<void()> recalculate = {};  // Esc, before every line is drawn again
    // '?': how a line of the page was worked, from the catalogue index of the
    // line under the cursor; leaves the screen as it found it.
    std::function<void(const FormPage& page, int line)> explain = {};
    // Row 24: how the return stands, asked once after each change of it (on
    // entry, each amount changed, each Esc); an empty one gives a new return,
    // unchanged and with nothing to check.
    std::function<ReturnStanding()> standing = {};
    // Each line's amount as the cursor leaves it, changed since it came:
    // one step for undo.
    std::function<void(const AmountChange&)> amountLeft = {};
    // u and Ctrl+R: the step undone or redone, if any, and what row 24 says
    // of it. The return may change on any page.
    std::function<HistoryMove()> undo = {};
    std::function<HistoryMove()> redo = {};
    // F2 and Ctrl+S: saves the return, asking the name only for a new one,
    // and gives what row 24 says; empty when nothing was saved. It may draw
    // on the screen, which the editor then draws again.
    std::function<std::string()> save = {};
};

// Shows the page and edits its amounts in place until Enter. Besides the
// page's own keys: u and Ctrl+R undo and redo, g goes to a line, / finds a
// label on any page and n finds it again, F2 and Ctrl+S save. A find or an
// undo may go on to another page; Enter then leaves from there.
void EditFormPage(Screen& screen, const FixedTables& tables, LineValues& values, const FormPage& page,
                  const FormEditorHooks& hooks);

}  // namespace tax1989
