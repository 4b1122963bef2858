// The tax tables and catalogue as the program holds them, for the tax engine's tests.
#pragma once

#include "support/TestProgram.h"

namespace tax1989::testing {

struct LoadedTables {
    const LineCatalogue& catalogue;
    const TaxTables& tax;
};

inline LoadedTables Loaded() {
    const ProgramState& state = LoadedProgram();
    return {state.tables.catalogue, state.tables.taxTables};
}

}  // namespace tax1989::testing
