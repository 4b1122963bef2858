// The question before a step that cannot be undone: only "YES" goes on.
#pragma once

#include <string_view>

#include "model/CodePage437.h"
#include "ui/Screen.h"

namespace tax1989 {

// Clears the screen in ActionText colours and asks the question at row 12,
// column 40, with "THE RETURN HAS CHANGES THAT ARE NOT SAVED" on the row
// above when `unsaved`. True only for the answer "yes" in any case, with or
// without blanks around it (the answer line drops them).
bool ConfirmedWithYes(Screen& screen, Cp437View question, bool unsaved = false);

}  // namespace tax1989
