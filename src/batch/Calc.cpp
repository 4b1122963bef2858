// The calc command: the header read into columns, each row into a return, recalculated and written.
#include "batch/Calc.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "batch/ReturnListing.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {

namespace {

constexpr std::string_view IdName = "id";
// Output goes out in pieces of about this size.
constexpr std::size_t OutputPiece = std::size_t{256} * 1024;
// A cell quoted in a message is cut to this length.
constexpr std::size_t LongestQuotedCell = 40;

// A cell's text for a message: cut short, control bytes shown as "?".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, LongestQuotedCell)) quoted += static_cast<unsigned char>(c) < 32 ? '?' : c;
    if (text.size() > LongestQuotedCell) quoted += "...";
    return quoted + "\"";
}

}  // namespace

CalcHeader ReadCalcHeader(const std::vector<std::string_view>& cells) {
    CalcHeader header;
    std::vector<bool> given(LineIdentifierCount, false);
    for (const std::string_view cell : cells) {
        if (cell == IdName) {
            if (header.columns.hasId) return {.columns = {}, .problem = "column \"id\" given twice"};
            header.columns.hasId = true;
            header.columns.lines.push_back(CalcColumns::IdColumn);
            continue;
        }
        const std::optional<int> line = LineIndexNamed(cell);
        if (!line) return {.columns = {}, .problem = "unknown column " + Quoted(cell)};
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
            return "column " + std::string(LineIdentifier(line)) + ": " + Quoted(cell) + " is no number";
        if (number.tooLarge)
            return "column " + std::string(LineIdentifier(line)) + ": " + Quoted(cell) + " is too large";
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

void AppendCalcHeader(std::string& out, bool hasId, const std::vector<int>& lines) {
    bool first = true;
    if (hasId) {
        out += IdName;
        first = false;
    }
    for (const int line : lines) {
        if (!first) out += ',';
        out += LineIdentifier(line);
        first = false;
    }
    out += "\r\n";
}

void AppendCalcRow(std::string& out, const std::optional<std::string_view>& id, const LineValues& values,
                   const std::vector<int>& lines) {
    if (id) {
        AppendCsvField(out, *id);
        if (!lines.empty()) out += ',';
    }
    // Room for the longest text of every amount, then cut to what was written.
    constexpr std::size_t LongestAmount = 32;
    const std::size_t start = out.size();
    out.resize(start + lines.size() * (LongestAmount + 1) + 2);
    char* const first = out.data() + start;
    char* at = first;
    for (const int line : lines) {
        at = WriteShortestAmount(at, at + LongestAmount, values[static_cast<std::size_t>(line)]);
        *at++ = ',';
    }
    if (at != first) --at;  // the comma after the last
    *at++ = '\r';
    *at++ = '\n';
    out.resize(static_cast<std::size_t>(at - out.data()));
}

bool RunCalc(CsvReader& reader, const CalcRun& run) {
    std::string out;
    out.reserve(OutputPiece + std::size_t{64} * 1024);
    const auto fail = [&](const CsvRecord& record, std::string_view reason) {
        run.report("CSV line " + std::to_string(record.line) + ": " + std::string(reason));
    };

    CsvRecord record;
    reader.limitCells(LineIdentifierCount + 1);
    if (!reader.next(record)) return true;  // no header, no returns
    if (record.problem != CsvProblem::None) {
        fail(record, record.problem == CsvProblem::TooManyCells ? "more columns than there are lines"
                                                                : CsvProblemText(record.problem));
        return false;
    }
    // No row can be read by a header that cannot: nothing is written.
    const CalcHeader header = ReadCalcHeader(record.cells);
    if (!header.problem.empty()) {
        fail(record, header.problem);
        return false;
    }
    const std::vector<int> lines = run.lines.empty() ? ComputedLines(run.catalogue) : run.lines;
    AppendCalcHeader(out, header.columns.hasId, lines);
    reader.limitCells(header.columns.lines.size());

    bool allRead = true;
    LineValues values;
    // The next record; the rows done so far are written when reading fails.
    const auto next = [&] {
        try {
            return reader.next(record);
        } catch (...) {
            if (!out.empty()) run.write(out);
            throw;
        }
    };
    while (next()) {
        if (record.problem != CsvProblem::None) {
            fail(record, CsvProblemText(record.problem));
            allRead = false;
            continue;
        }
        std::fill(values.begin(), values.end(), 0.0);
        std::string_view id;
        if (const std::string problem = ReadCalcRow(header.columns, record.cells, values, id); !problem.empty()) {
            fail(record, problem);
            allRead = false;
            continue;
        }
        RecalculateReturn(values, run.taxTables);
        AppendCalcRow(out, header.columns.hasId ? std::optional<std::string_view>(id) : std::nullopt, values, lines);
        if (out.size() >= OutputPiece) {
            run.write(out);
            out.clear();
        }
    }
    if (!out.empty()) run.write(out);
    return allRead;
}

}  // namespace tax1989
