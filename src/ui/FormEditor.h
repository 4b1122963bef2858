// The form editor: one form page, its cursor and the typing of amounts.
#pragma once

#include <functional>

#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "ui/FixedTables.h"
#include "ui/Screen.h"
#include "ui/AmountEntry.h"

namespace tax1989 {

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
};

// Shows the page and edits its amounts in place until Enter.
void EditFormPage(Screen& screen, const FixedTables& tables, LineValues& values, const FormPage& page,
                  const FormEditorHooks& hooks);

}  // namespace tax1989
