// The return being edited: its amounts, the name of its file, the return as that file holds it, and how it stands.
#pragma once

#include <string>

#include "model/LineCatalogue.h"

namespace tax1989 {

struct EditedReturn {
    LineValues values{};
    // The name of the file last loaded or saved, as typed (UTF-8); empty
    // until then.
    std::string currentFileName;
    // The return as last loaded or saved, the empty return until then: what
    // a return file already holds, so that one differing from it is not lost
    // when a signal ends the program.
    LineValues lastLoadedOrSaved{};
};

// How the return in memory stands, as row 24 of the menu and the form pages
// shows it: worked out once after each change to it.
struct ReturnStanding {
    // The name of the file last loaded or saved (UTF-8); empty for a new return.
    std::string fileName = {};
    // It differs from the return last loaded or saved (the empty return
    // before any load or save).
    bool changed = false;
    // "1-5 FILING STATUS": the number text and label of the first entry that
    // the recalculation cannot use as it stands; empty when there is none.
    std::string entryToCheck = {};

    friend bool operator==(const ReturnStanding&, const ReturnStanding&) = default;
};

}  // namespace tax1989
