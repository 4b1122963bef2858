// The calc command: returns read from CSV rows, each recalculated, one CSV row of results for each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/CsvReader.h"
#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// What the header row says: which cell holds the id ("id" in any case), and
// which line each other cell holds (by name in any case, or by index).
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

// How the rows of results are written.
struct CalcOutput {
    std::vector<int> lines;  // the lines of each row, in order
    bool hasId = false;  // the id first
    RowFormat format = RowFormat::Csv;
    // A row that cannot be read is written too, with the reason in a last
    // column "error" (empty for the others).
    bool errorRows = false;
    AmountForm amounts = AmountForm::Shortest;  // --cents: at the cents the form shows
    // A line whose explanation ends each row, after the error (key
    // "explain_LINE" in JSON lines), or -1 for none.
    int explained = -1;
};

// The output's header row (CR LF at its end), the id column first when the
// input has one. JSON lines have none.
void AppendCalcHeader(std::string& out, const CalcOutput& output);

// One output row: the id, then each chosen line's amount in its shortest
// text or at the cents (output.amounts); in JSON lines an object of the same,
// an amount too large for JSON null.
void AppendCalcRow(std::string& out, const CalcOutput& output, std::string_view id, const LineValues& values);

// The row of one that cannot be read, for --errors=row: its id (empty when
// it cannot be read), the amounts empty, and the reason.
void AppendCalcError(std::string& out, const CalcOutput& output, std::string_view id, std::string_view reason);

// Reads the whole input, writing through `write` in large pieces and
// reporting each row that cannot be read through `report` (its message
// without the program's name). A row with an entry that the recalculation
// cannot use as typed is worked all the same, and the entry reported once
// for the row, with its id. True when every row was read.
struct CalcRun {
    const LineCatalogue& catalogue;
    const TaxTables& taxTables;
    std::vector<int> lines;  // empty: ComputedLines
    std::function<void(std::string_view)> write;
    std::function<void(std::string_view)> report;
    // An entry of a row that was read all the same (see above); when empty,
    // through `report` with the rest.
    std::function<void(std::string_view)> note = {};
    // The header of an input without one, as its cells; empty: the input's first row.
    std::vector<std::string> columns = {};
    bool header = true;  // the output begins with its header row
    bool errorRows = false;  // CalcOutput::errorRows
    RowFormat format = RowFormat::Csv;
    AmountForm amounts = AmountForm::Shortest;
    int explained = -1;  // CalcOutput::explained
};
bool RunCalc(CsvReader& reader, const CalcRun& run);

// What the output holds, for input columns with or without an id.
CalcOutput OutputOf(const CalcRun& run, bool hasId);

// The columns of run.columns; nothing, the reason reported, when they cannot be read.
std::optional<CalcColumns> GivenColumns(const CalcRun& run);

// The header row read into columns; nothing, the reason reported through
// run.report, when it cannot be.
std::optional<CalcColumns> CalcHeaderRecord(const CsvRecord& record, const CalcRun& run);

// What the rows after the header are read by and written with.
struct CalcRows {
    const CalcColumns& columns;
    const CalcOutput& output;
    const TaxTables& taxTables;
};
// A row that cannot be read, or (`rowRead`) an entry of a row read all the
// same: the input line it begins on, and why.
using CalcRowFailure = std::function<void(std::size_t line, std::string_view reason, bool rowRead)>;
// Every record left in the reader read, recalculated and appended to `out`,
// which is handed to `flush` (when given) each time it passes a large piece.
// True when every row was read.
bool CalcEachRow(CsvReader& reader, const CalcRows& rows, std::string& out, const CalcRowFailure& fail,
                 const std::function<void(std::string& out)>& flush);

}  // namespace tax1989
