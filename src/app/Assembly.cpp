// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "tax/RecalculateReturn.h"
#include "tax/TaxTableTool.h"
#include "help/Help.h"
#include "ui/TitleScreens.h"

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

    // Title screens at start-up; help on F1 in the form editor.
    a.titleScreenStep = [&state] { showTitleScreens(state); };
    a.helpAction = [&state] { showHelp(state); };
}

}  // namespace tax1989
