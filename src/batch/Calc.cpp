// The calc command: the header read into columns, each row into a return, recalculated and written.
#include "batch/Calc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "batch/ReturnListing.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {

namespace {

constexpr std::string_view IdName = "id";
constexpr std::string_view ErrorName = "error";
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

// The id of a row, when the header has one and the row reaches it.
std::string_view IdCell(const CalcColumns& columns, const std::vector<std::string_view>& cells) {
    const auto at = std::find(columns.lines.begin(), columns.lines.end(), CalcColumns::IdColumn);
    const auto index = static_cast<std::size_t>(at - columns.lines.begin());
    return at != columns.lines.end() && index < cells.size() ? cells[index] : std::string_view();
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

CalcOutput OutputOf(const CalcRun& run, bool hasId) {
    return {.lines = run.lines.empty() ? ComputedLines(run.catalogue) : run.lines,
            .hasId = hasId,
            .format = run.format,
            .errorRows = run.errorRows};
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
    out += "\r\n";
}

namespace {

// Room for the longest text of an amount.
constexpr std::size_t LongestAmount = 32;

// The length of the UTF-8 sequence that begins at `at`, 0 when none does.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80;  // the range of the second byte, which rules out overlong forms and surrogates
    unsigned high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t k = at + 2; k < at + length; ++k)
        if ((byte(k) & 0xc0U) != 0x80) return 0;
    return length;
}

// The text as a JSON string: UTF-8 as it stands, a byte that is not part of
// UTF-8 as U+FFFD, quotes, backslashes and control bytes escaped.
void AppendJsonText(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text, at);
            if (length == 0) {
                out += "\\ufffd";
                ++at;
            } else {
                out.append(text, at, length);
                at += length;
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += JsonString(std::string_view(text.data() + at, 1)).substr(1, 6);
        } else {
            out += static_cast<char>(c);
        }
        ++at;
    }
    out += '"';
}

// An amount in a JSON object: JSON has no infinity, so one that overflowed is null.
char* WriteJsonAmount(char* at, double value) {
    if (std::isfinite(value)) return WriteShortestAmount(at, at + LongestAmount, value);
    constexpr std::string_view Null = "null";
    return std::copy(Null.begin(), Null.end(), at);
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
        const std::size_t start = out.size();
        out.resize(start + LongestAmount);
        char* const end = WriteJsonAmount(out.data() + start, values[static_cast<std::size_t>(line)]);
        out.resize(static_cast<std::size_t>(end - out.data()));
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
    // Room for the longest text of every amount, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + lines.size() * (LongestAmount + 1) + 3);
    char* const first = out.data() + start;
    char* at = first;
    for (const int line : lines) {
        at = WriteShortestAmount(at, at + LongestAmount, values[static_cast<std::size_t>(line)]);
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

bool CalcEachRow(CsvReader& reader, const CalcRows& rows, std::string& out, const CalcRowFailure& fail,
                 const std::function<void(std::string& out)>& flush) {
    bool allRead = true;
    CsvRecord record;
    LineValues values;
    // A row that cannot be read: in the output with its id, or reported.
    const auto bad = [&](const CsvRecord& row, std::string_view reason) {
        if (rows.output.errorRows) {
            AppendCalcError(out, rows.output, IdCell(rows.columns, row.cells), reason);
            return;
        }
        fail(row.line, reason);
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
        RecalculateReturn(values, rows.taxTables);
        AppendCalcRow(out, rows.output, id, values);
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
    const auto fail = [&](std::size_t line, std::string_view reason) {
        run.report("CSV line " + std::to_string(line) + ": " + std::string(reason));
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
