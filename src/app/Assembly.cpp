// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "files/PrintedReturn.h"
#include "files/VariableList.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxTableTool.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // The tax engine: its tables, the recalculation on every menu entry and
    // every Esc, and the tax-table tool.
    a.tableLoaders.push_back([&state](DataItemReader& reader) { LoadTaxTables(reader, state.taxTables); });
    const auto recalculate = [&state] { RecalculateReturn(state.values, state.taxTables); };
    a.menuEntrySteps.push_back(recalculate);
    a.escAction = recalculate;
    a.menuActions[16] = [&state] { TaxTableTool(state); };

    // Printing: the return, recalculated before its first page, and the
    // variable list.
    a.menuActions[12] = [&state, recalculate] { PrintReturn(state, recalculate); };
    a.menuActions[13] = [&state] { PrintVariableList(state); };
}

}  // namespace tax1989
