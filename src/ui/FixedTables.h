// The tables of the program that never change: compile-time data, handed on together.
#pragma once

#include "model/KeyCodes.h"
#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// What every screen and printout reads and nothing writes. The menu's items
// are one fixed table of their own (model/MenuItems.h).
struct FixedTables {
    const LineCatalogue& catalogue = Catalogue;
    const KeyCodes& keyCodes = KeyCodeTable;
    const TaxTables& taxTables = TaxTables1989;
};

}  // namespace tax1989
