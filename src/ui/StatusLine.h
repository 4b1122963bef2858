// Row 24 of the menu and the form pages: the open return's file, whether it is saved, and an entry to check.
#pragma once

#include <string_view>

#include "model/CodePage437.h"
#include "model/EditedReturn.h"
#include "ui/Colours.h"
#include "ui/Console.h"

namespace tax1989 {

inline constexpr int StatusRow = 24;

// The standing after a recalculation: an entry found before it that the
// recalculation put right is named all the same.
inline ReturnStanding AfterRecalculation(ReturnStanding after, const ReturnStanding& before) {
    if (after.entryToCheck.empty()) after.entryToCheck = before.entryToCheck;
    return after;
}

struct StatusLine {
    Cp437Text text;  // at most 80 characters
    bool warning = false;

    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// "FILE: " and the file name (code page 437), or "FILE: NEW RETURN" before
// any, then "  CHANGED, NOT SAVED" while the return differs; "CHECK LINE "
// and the entry instead, as a warning, while an entry needs checking. A name
// too long for the row keeps its end, after "...".
StatusLine StatusLineOf(const ReturnStanding& standing);

// A word about what was just done (UTF-8, shown in code page 437), in place
// of the standing until the next change: a warning when it tells of a key
// that did not do all that was typed.
StatusLine NoticeLine(std::string_view text, bool warning = false);

// Writes the line on row 24 from column 1 in MenuPrompt colours (ActionText
// for a warning) and blanks the rest of the row in `rest`. Nothing scrolls:
// no line end is written, and the cursor is placed on row 24 afterwards.
void DrawStatusLine(Console& console, const ColourScheme& scheme, const StatusLine& line, const ColourTriplet& rest);

}  // namespace tax1989
