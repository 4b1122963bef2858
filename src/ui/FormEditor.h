// The form editor: one form page, its cursor and the typing of amounts.
#pragma once

#include "model/LineCatalogue.h"

namespace tax1989 {

struct ProgramState;

enum class EntryState { Fresh = 0, Whole = 1, Tenths = 2, Hundredths = 3, Complete = 4 };

// Shows the page and edits its amounts in place until Enter.
void EditFormPage(ProgramState& state, const FormPage& page);

}  // namespace tax1989
