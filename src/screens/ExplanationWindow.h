// "?" on a form page: a window over the page explaining how a line was worked.
#pragma once

#include <string>
#include <vector>

#include "model/LineCatalogue.h"
#include "ui/FixedTables.h"
#include "ui/Screen.h"

namespace tax1989 {

// Shows the explanation of `line` of the page in a window over a copy of the
// page, on page 2, for the return as the recalculation works it from the
// values as they stand; the arrow keys move to the page's next or previous
// line, Esc, Enter, Ctrl+C or a click close it. On return page 1 is active
// and visible exactly as it was, with the cursor and colours it had. Does
// nothing on a display without pages, as help does.
void ShowExplanation(Screen& screen, const FixedTables& tables, const LineValues& values, const FormPage& page,
                     int line);

// The text of an explanation cut into rows of at most `width` characters,
// at blanks where it can be: a text line that does not fit goes on in rows
// indented four blanks.
std::vector<std::string> WindowRows(const std::string& explanation, int width);

}  // namespace tax1989
