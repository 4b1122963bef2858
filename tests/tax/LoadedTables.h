// The tax tables and catalogue as start-up loads them, for the tax engine's tests.
#pragma once

#include "model/DataItems.h"
#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "ui/Keys.h"

namespace tax1989::testing {

struct LoadedTables {
    LineCatalogue catalogue;
    TaxTables tax;

    LoadedTables() {
        DataItemReader reader;
        for (int name = 0; name < 7; ++name) reader.nextText();
        MenuItems menu;
        KeyCodes keys{};
        LoadMenuItems(reader, menu);
        LoadKeyCodes(reader, keys);
        LoadLineCatalogue(reader, catalogue);
        LoadTaxTables(reader, tax);
    }
};

inline const LoadedTables& Loaded() {
    static const LoadedTables tables;
    return tables;
}

}  // namespace tax1989::testing
