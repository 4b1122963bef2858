// Row 24 of the menu and the form pages: the open return's file, whether it is saved, and an entry to check.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "model/CodePage437.h"
#include "ui/Colours.h"
#include "ui/Console.h"

namespace tax1989 {

inline constexpr int StatusRow = 24;

// How the return in memory stands.
struct ReturnStanding {
    // It differs from the return last loaded or saved (the empty return
    // before any load or save).
    bool changed = false;
    // "1-5 FILING STATUS": the number text and label of the first entry that
    // the recalculation cannot use as it stands; empty when there is none.
    std::string entryToCheck;
};

// The entry to check as the attachment point gives it; none for an empty slot.
inline std::string EntryToCheck(const std::function<std::string()>& entryToCheck) {
    return entryToCheck ? entryToCheck() : std::string();
}

// The standing as the two attachment points give it; an empty slot gives
// "unchanged" and "nothing to check". `foundBefore` is the entry found
// before a recalculation that put it right: it is named all the same.
inline ReturnStanding StandingOf(const std::function<bool()>& returnChanged,
                                 const std::function<std::string()>& entryToCheck, std::string foundBefore = {}) {
    std::string entry = EntryToCheck(entryToCheck);
    return {.changed = returnChanged && returnChanged(),
            .entryToCheck = entry.empty() ? std::move(foundBefore) : std::move(entry)};
}

struct StatusLine {
    Cp437Text text;  // at most 80 characters
    bool warning = false;

    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// "FILE: " and the name (code page 437), or "FILE: NEW RETURN" before any,
// then "  CHANGED, NOT SAVED" while the return differs; "CHECK LINE " and the
// entry instead, as a warning, while an entry needs checking. A name too long
// for the row keeps its end, after "...".
StatusLine StatusLineOf(std::string_view fileName, const ReturnStanding& standing);

// Writes the line on row 24 from column 1 in MenuPrompt colours (ActionText
// for a warning) and blanks the rest of the row in `rest`. Nothing scrolls:
// no line end is written, and the cursor is placed on row 24 afterwards.
void DrawStatusLine(Console& console, const ColourScheme& scheme, const StatusLine& line, const ColourTriplet& rest);

}  // namespace tax1989
