// The tables of the program that never change once start-up has filled them.
#pragma once

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "ui/Keys.h"

namespace tax1989 {

// Filled once at start-up, then only read: passed as const& everywhere else.
struct FixedTables {
    LineCatalogue catalogue;
    MenuItems menuItems;
    KeyCodes keyCodes{};
    TaxTables taxTables;
};

}  // namespace tax1989
