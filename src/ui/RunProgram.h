// Start-up and the program's single loop, and the reading of the fixed tables at start-up.
#pragma once

#include <functional>
#include <vector>

#include "model/DataItems.h"
#include "ui/FixedTables.h"

namespace tax1989 {

struct ProgramState;

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
int runProgram(ProgramState& state);

// Start-up's reading of the item list: the key names at its front are read
// and dropped first; the tables follow once the title screens have ended.
void SkipKeyNames(DataItemReader& reader);
// Menu texts, key codes and the line catalogue, then every table loader.
void LoadTables(FixedTables& tables, const std::vector<std::function<void(DataItemReader&)>>& tableLoaders,
                DataItemReader& reader);
void LoadTables(ProgramState& state, DataItemReader& reader);

}  // namespace tax1989
