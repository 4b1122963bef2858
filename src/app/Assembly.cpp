// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include <cstddef>

#include "model/LineCatalogue.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxTableTool.h"
#include "ui/FormEditor.h"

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

    // Form editor: menu items 1 to 9 open the form page of the same number,
    // on a screen cleared in the colours the menu selected.
    for (std::size_t item = 1; item <= FormPages.size(); ++item)
        a.menuActions[item] = [&state, item] {
            state.console.clearScreen();
            EditFormPage(state, FormPages[item - 1]);
        };
}

}  // namespace tax1989
