// The return being edited: its amounts, the name of its file, and the return as that file holds it.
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

}  // namespace tax1989
