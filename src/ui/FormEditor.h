// The form editor: one form page, its cursor and the typing of amounts.
#pragma once

#include "model/LineCatalogue.h"
#include "ui/AmountEntry.h"

namespace tax1989 {

struct ProgramState;

// Shows the page and edits its amounts in place until Enter.
void EditFormPage(ProgramState& state, const FormPage& page);

}  // namespace tax1989
