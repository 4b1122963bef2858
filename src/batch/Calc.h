// The calc command: returns read from CSV rows, each recalculated, one CSV row of results for each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/CsvReader.h"
#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// What the header row says: which cell holds the id, and which line each
// other cell holds.
struct CalcColumns {
    static constexpr int IdColumn = -1;
    std::vector<int> lines;  // per cell: a line index, or IdColumn
    bool hasId = false;
};

// The columns of a header row, or the reason it cannot be read.
struct CalcHeader {
    CalcColumns columns;
    std::string problem;
};
CalcHeader ReadCalcHeader(const std::vector<std::string_view>& cells);

// The typed lines of one row put into values, which start at 0: an empty
// cell is 0, a cell is read as a return file's value is. An empty text, or
// the reason the row cannot be read.
std::string ReadCalcRow(const CalcColumns& columns, const std::vector<std::string_view>& cells, LineValues& values,
                        std::string_view& id);

// The lines written for each row when none are chosen: every computed line.
std::vector<int> ComputedLines(const LineCatalogue& catalogue);

// The output's header row (CR LF at its end), the id column first when the input has one.
void AppendCalcHeader(std::string& out, bool hasId, const std::vector<int>& lines);

// One output row: the id, then each chosen line's amount in its shortest text.
void AppendCalcRow(std::string& out, const std::optional<std::string_view>& id, const LineValues& values,
                   const std::vector<int>& lines);

// Reads the whole input, writing through `write` in large pieces and
// reporting each row that cannot be read through `report` (its message
// without the program's name). True when every row was read.
struct CalcRun {
    const LineCatalogue& catalogue;
    const TaxTables& taxTables;
    std::vector<int> lines;  // empty: ComputedLines
    std::function<void(std::string_view)> write;
    std::function<void(std::string_view)> report;
};
bool RunCalc(CsvReader& reader, const CalcRun& run);

}  // namespace tax1989
