// The calc command: the header read into columns, each row into a return, recalculated and written.
#include "batch/Calc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "batch/Messages.h"
#include "batch/ReturnListing.h"
#include "model/AsciiCase.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"
#include "tax/EntryChecks.h"
#include "tax/Explanation.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {

namespace {

constexpr std::string_view IdName = "id";
constexpr std::string_view ErrorName = "error";
// Output goes out in pieces of about this size.
constexpr std::size_t OutputPiece = std::size_t{256} * 1024;
// The id of a row, when the header has one and the row reaches it.
std::string_view IdCell(const CalcColumns& columns, const std::vector<std::string_view>& cells) {
    const auto at = std::find(columns.lines.begin(), columns.lines.end(), CalcColumns::IdColumn);
    const auto index = static_cast<std::size_t>(at - columns.lines.begin());
    return at != columns.lines.end() && index < cells.size() ? cells[index] : std::string_view();
}

// The column of calc --explain LINE.
std::string ExplainedName(int line) { return "explain_" + std::string(LineIdentifier(line)); }

}  // namespace

CalcHeader ReadCalcHeader(const std::vector<std::string_view>& cells) {
    CalcHeader header;
    std::vector<bool> given(LineIdentifierCount, false);
    for (const std::string_view cell : cells) {
        if (SameIgnoringCase(cell, IdName)) {
            if (header.columns.hasId) return {.columns = {}, .problem = "column \"id\" given twice"};
            header.columns.hasId = true;
            header.columns.lines.push_back(CalcColumns::IdColumn);
            continue;
        }
        const std::optional<int> line = LineIndexNamed(cell);
        if (!line) return {.columns = {}, .problem = "unknown column " + QuotedCell(cell)};
        if (given[static_cast<std::size_t>(*line)])
            return {.columns = {}, .problem = "line " + std::string(LineIdentifier(*line)) + " given twice"};
        given[static_cast<std::size_t>(*line)] = true;
        header.columns.lines.push_back(*line);
    }
    return header;
}

std::string ReadCalcRow(const CalcColumns& columns, const std::vector<std::string_view>& cells, LineValues& values,
                        std::string_view& id) {
    if (cells.size() > columns.lines.size()) return "more cells than the header has columns";
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int line = columns.lines[k];
        const std::string_view cell = cells[k];
        if (line == CalcColumns::IdColumn) {
            id = cell;
            continue;
        }
        if (cell.empty()) continue;
        const DecimalNumber number = ReadDecimalNumber(cell);
        if (number.length != cell.size())
            return "column " + std::string(LineIdentifier(line)) + ": " + QuotedCell(cell) + " is no number";
        if (number.tooLarge)
            return "column " + std::string(LineIdentifier(line)) + ": " + QuotedCell(cell) + " is too large";
        values[static_cast<std::size_t>(line)] = number.value;
    }
    return {};
}

std::vector<int> ComputedLines(const LineCatalogue& catalogue) {
    std::vector<int> lines;
    for (int index = 0; index < LineIdentifierCount; ++index)
        if (catalogue[index].computed) lines.push_back(index);
    return lines;
}

CalcOutput OutputOf(const CalcRun& run, bool hasId) {
    return {.lines = run.lines.empty() ? ComputedLines(run.catalogue) : run.lines,
            .hasId = hasId,
            .format = run.format,
            .errorRows = run.errorRows,
            .amounts = run.amounts,
            .explained = run.explained};
}

void AppendCalcHeader(std::string& out, const CalcOutput& output) {
    if (output.format == RowFormat::JsonLines) return;  // each object names its keys
    bool first = true;
    if (output.hasId) {
        out += IdName;
        first = false;
    }
    for (const int line : output.lines) {
        if (!first) out += ',';
        out += LineIdentifier(line);
        first = false;
    }
    if (output.errorRows) out += first ? ErrorName : "," + std::string(ErrorName);
    if (output.explained >= 0) out += (first && !output.errorRows ? "" : ",") + ExplainedName(output.explained);
    out += "\r\n";
}

namespace {

// Room for the longest text of an amount.
constexpr std::size_t LongestAmount = 32;

// The text as a JSON string, as show writes one.
void AppendJsonText(std::string& out, std::string_view text) { out += JsonString(text); }

// An amount in a JSON object: JSON has no infinity, so one that overflowed is null.
void AppendJsonAmount(std::string& out, double value, AmountForm form) {
    if (std::isfinite(value)) {
        AppendAmount(out, value, form);
        return;
    }
    out += "null";
}

void AppendJsonRow(std::string& out, const CalcOutput& output, std::string_view id, const LineValues& values) {
    out += '{';
    if (output.hasId) {
        out += "\"id\":";
        AppendJsonText(out, id);
        if (!output.lines.empty()) out += ',';
    }
    for (std::size_t k = 0; k < output.lines.size(); ++k) {
        const int line = output.lines[k];
        if (k > 0) out += ',';
        out += '"';
        out += LineIdentifier(line);
        out += "\":";
        AppendJsonAmount(out, values[static_cast<std::size_t>(line)], output.amounts);
    }
    out += "}\n";
}

}  // namespace

void AppendCalcRow(std::string& out, const CalcOutput& output, std::string_view id, const LineValues& values) {
    if (output.format == RowFormat::JsonLines) {
        AppendJsonRow(out, output, id, values);
        return;
    }
    const std::vector<int>& lines = output.lines;
    if (output.hasId) {
        AppendCsvField(out, id);
        if (!lines.empty()) out += ',';
    }
    // At the cents an amount beyond 10^10 can take hundreds of digits, so
    // such a row is written an amount at a time.
    constexpr double CentsFit = 1e10;
    const AmountForm form = output.amounts;
    const bool fits = form == AmountForm::Shortest || std::all_of(lines.begin(), lines.end(), [&](int line) {
                          return std::fabs(values[static_cast<std::size_t>(line)]) < CentsFit;
                      });
    if (!fits) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) out += ',';
            AppendAmount(out, values[static_cast<std::size_t>(lines[k])], form);
        }
        out += output.errorRows ? ",\r\n" : "\r\n";
        return;
    }
    // Room for the longest text of every amount, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + lines.size() * (LongestAmount + 1) + 3);
    char* const first = out.data() + start;
    char* at = first;
    for (const int line : lines) {
        const double value = values[static_cast<std::size_t>(line)];
        at = form == AmountForm::Cents ? WriteCentsAmount(at, value)
                                       : WriteShortestAmount(at, at + LongestAmount, value);
        *at++ = ',';
    }
    if (at != first) --at;  // the comma after the last
    if (output.errorRows) *at++ = ',';  // and an empty error
    *at++ = '\r';
    *at++ = '\n';
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void AppendCalcError(std::string& out, const CalcOutput& output, std::string_view id, std::string_view reason) {
    if (output.format == RowFormat::JsonLines) {
        out += '{';
        if (output.hasId) {
            out += "\"id\":";
            AppendJsonText(out, id);
            out += ',';
        }
        ((out += "\"") += ErrorName) += "\":";
        AppendJsonText(out, reason);
        out += "}\n";
        return;
    }
    if (output.hasId) {
        AppendCsvField(out, id);
        out += ',';
    }
    out.append(output.lines.size(), ',');
    AppendCsvField(out, reason);
    out += "\r\n";
}

std::optional<CalcColumns> GivenColumns(const CalcRun& run) {
    const std::vector<std::string_view> cells(run.columns.begin(), run.columns.end());
    CalcHeader header = ReadCalcHeader(cells);
    if (!header.problem.empty()) {
        run.report("--columns: " + header.problem);
        return std::nullopt;
    }
    return std::move(header.columns);
}

std::optional<CalcColumns> CalcHeaderRecord(const CsvRecord& record, const CalcRun& run) {
    const auto fail = [&](std::string_view reason) {
        run.report("CSV line " + std::to_string(record.line) + ": " + std::string(reason));
    };
    if (record.problem != CsvProblem::None) {
        fail(record.problem == CsvProblem::TooManyCells ? "more columns than there are lines"
                                                        : CsvProblemText(record.problem));
        return std::nullopt;
    }
    // No row can be read by a header that cannot: nothing is written.
    CalcHeader header = ReadCalcHeader(record.cells);
    if (!header.problem.empty()) {
        fail(header.problem);
        return std::nullopt;
    }
    return std::move(header.columns);
}

namespace {

// One more field at the end of the row just written: before its CR LF, or
// as the last key of its JSON object.
void EndWithField(std::string& out, const CalcOutput& output, std::string_view field) {
    if (output.format == RowFormat::JsonLines) {
        out.resize(out.size() - 2);  // "}\n"
        out += out.back() == '{' ? "\"" : ",\"";
        out += ExplainedName(output.explained);
        out += "\":";
        AppendJsonText(out, field);
        out += "}\n";
        return;
    }
    out.resize(out.size() - 2);
    if (!out.empty() && out.back() != '\n') out += ',';
    AppendCsvField(out, field);
    out += "\r\n";
}

// The row of results of one return, recalculated in place; with the
// explanation last when the run asks for it, and only then recorded.
void AppendResults(std::string& out, const CalcRows& rows, std::string_view id, LineValues& values) {
    if (rows.output.explained < 0) {
        RecalculateReturn(values, rows.taxTables);
        AppendCalcRow(out, rows.output, id, values);
        return;
    }
    const WorkedReturn worked = WorkReturn(values, rows.taxTables);
    AppendCalcRow(out, rows.output, id, worked.values);
    EndWithField(out, rows.output, ExplainLineBriefly(worked, rows.output.explained));
}

}  // namespace

bool CalcEachRow(CsvReader& reader, const CalcRows& rows, std::string& out, const CalcRowFailure& fail,
                 const std::function<void(std::string& out)>& flush) {
    bool allRead = true;
    CsvRecord record;
    LineValues values;
    // A row that cannot be read: in the output with its id, or reported.
    const auto bad = [&](const CsvRecord& row, std::string_view reason) {
        if (rows.output.errorRows) {
            AppendCalcError(out, rows.output, IdCell(rows.columns, row.cells), reason);
            if (rows.output.explained >= 0) EndWithField(out, rows.output, "");
            return;
        }
        fail(row.line, reason, false);
        allRead = false;
    };
    while (reader.next(record)) {
        if (record.problem != CsvProblem::None) {
            bad(record, CsvProblemText(record.problem));
            continue;
        }
        std::fill(values.begin(), values.end(), 0.0);
        std::string_view id;
        if (const std::string problem = ReadCalcRow(rows.columns, record.cells, values, id); !problem.empty()) {
            bad(record, problem);
            continue;
        }
        // Named as show names it, the row's id in the place of the file name;
        // the row is read all the same.
        if (const auto problem = FirstEntryProblem(values, rows.taxTables)) {
            const std::string row = rows.columns.hasId ? "id " + QuotedCell(id) + ": " : std::string();
            fail(record.line, row + "line " + EntryName(problem->index) + ": " + problem->what, true);
        }
        AppendResults(out, rows, id, values);
        if (flush && out.size() >= OutputPiece) flush(out);
    }
    return allRead;
}

bool RunCalc(CsvReader& reader, const CalcRun& run) {
    std::string out;
    out.reserve(OutputPiece + std::size_t{64} * 1024);

    std::optional<CalcColumns> columns;
    if (!run.columns.empty()) {
        columns = GivenColumns(run);
        if (!columns) return false;
    } else {
        CsvRecord record;
        reader.limitCells(LineIdentifierCount + 1);
        if (!reader.next(record)) return true;  // no header, no returns
        columns = CalcHeaderRecord(record, run);
        if (!columns) return false;
    }
    const CalcOutput output = OutputOf(run, columns->hasId);
    if (run.header) AppendCalcHeader(out, output);
    reader.limitCells(columns->lines.size());

    const CalcRows rows{.columns = *columns, .output = output, .taxTables = run.taxTables};
    const auto fail = [&](std::size_t line, std::string_view reason, bool rowRead) {
        (rowRead && run.note ? run.note : run.report)("CSV line " + std::to_string(line) + ": " + std::string(reason));
    };
    bool allRead = true;
    // The rows done so far are written when reading fails.
    try {
        allRead = CalcEachRow(reader, rows, out, fail, [&](std::string& full) {
            run.write(full);
            full.clear();
        });
    } catch (...) {
        if (!out.empty()) run.write(out);
        throw;
    }
    if (!out.empty()) run.write(out);
    return allRead;
}

}  // namespace tax1989
