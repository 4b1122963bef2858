// The taxsim command: TAXSIM's header and rows read, each row worked, TAXSIM's columns written, and --explain.
#include "batch/Taxsim.h"

#include <charconv>
#include <cmath>

#include "batch/ReturnListing.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"

namespace tax1989 {

namespace {

// Output goes out in pieces of about this size.
constexpr std::size_t OutputPiece = std::size_t{256} * 1024;
// A cell quoted in a message is cut to this length.
constexpr std::size_t LongestQuotedCell = 40;
constexpr std::size_t InputCount = 3;  // taxsimid, year and state: written as read

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, LongestQuotedCell)) quoted += static_cast<unsigned char>(c) < 32 ? '?' : c;
    if (text.size() > LongestQuotedCell) quoted += "...";
    return quoted + "\"";
}

std::size_t ColumnsFor(double idtl) { return idtl == 0 ? TaxsimShortColumns : TaxsimOutputs.size(); }

// Dollars and cents, never "-0.00".
void AppendCents(std::string& out, double value) {
    double cents = ToNearestCent(value);
    if (cents == 0) cents = 0;
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text, cents, std::chars_format::fixed, 2);
    out.append(text, written.ptr);
}

void AppendShortest(std::string& out, double value) {
    char text[40];
    out.append(text, WriteShortestAmount(text, text + sizeof text, value));
}

bool Worked(const TaxsimOutputColumn& column) { return column.otherSource != "not worked for 1989"; }

void AppendJsonText(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

TaxsimHeader ReadTaxsimHeader(const std::vector<std::string_view>& cells) {
    TaxsimHeader header;
    std::bitset<TaxsimColumnCount> given;
    for (const std::string_view cell : cells) {
        const TaxsimInputColumn* found = nullptr;
        for (const TaxsimInputColumn& column : TaxsimInputs)
            if (column.name == cell) found = &column;
        if (found == nullptr) return {.columns = {}, .problem = "unknown column " + Quoted(cell)};
        const auto index = static_cast<std::size_t>(found->column);
        if (given[index]) return {.columns = {}, .problem = "column " + Quoted(cell) + " given twice"};
        given[index] = true;
        header.columns.push_back(found->column);
    }
    return header;
}

std::string ReadTaxsimRow(const std::vector<TaxsimColumn>& columns, const std::vector<std::string_view>& cells,
                          TaxsimRecord& record) {
    if (cells.size() > columns.size()) return "more cells than the header has columns";
    for (const TaxsimColumn column : columns) record.given[static_cast<std::size_t>(column)] = true;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::string_view cell = cells[k];
        if (cell.empty()) continue;
        const TaxsimInputColumn& column = TaxsimInputs[static_cast<std::size_t>(columns[k])];
        const DecimalNumber number = ReadDecimalNumber(cell);
        if (number.length != cell.size())
            return "column " + std::string(column.name) + ": " + Quoted(cell) + " is no number";
        if (number.tooLarge) return "column " + std::string(column.name) + ": " + Quoted(cell) + " is too large";
        record[column.column] = number.value;
    }
    return {};
}

void AppendTaxsimHeader(std::string& out, double idtl) {
    const std::size_t count = ColumnsFor(idtl);
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0) out += ',';
        out += TaxsimOutputs[k].name;
    }
    out += "\r\n";
}

void AppendTaxsimRow(std::string& out, double idtl, const TaxsimAnswer& answer, const TaxsimRecord& record) {
    const std::size_t count = ColumnsFor(idtl);
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0) out += ',';
        const double value = TaxsimOutputs[k].value(answer, record);
        if (k < InputCount)
            AppendShortest(out, value);
        else
            AppendCents(out, value);
    }
    out += "\r\n";
}

void AppendTaxsimExplanation(std::string& out, TaxsimExplain format, double idtl, const TaxsimAnswer& answer,
                             const TaxsimRecord& record) {
    if (format == TaxsimExplain::None) return;
    const bool json = format == TaxsimExplain::Json;
    const std::size_t count = ColumnsFor(idtl);
    if (json) {
        out += "{\"taxsimid\":";
        AppendShortest(out, record[TaxsimColumn::Taxsimid]);
        out += ",\"columns\":[";
    } else {
        out += "taxsimid ";
        AppendShortest(out, record[TaxsimColumn::Taxsimid]);
        out += '\n';
    }
    bool firstColumn = true;
    for (std::size_t k = InputCount; k < count; ++k) {
        const TaxsimOutputColumn& column = TaxsimOutputs[k];
        if (!Worked(column)) continue;
        if (json) {
            if (!firstColumn) out += ',';
            out += "{\"column\":";
            AppendJsonText(out, column.name);
            out += ",\"value\":";
            AppendCents(out, column.value(answer, record));
            out += ",\"lines\":[";
        } else {
            out += "  ";
            out += column.name;
            out += ' ';
            AppendCents(out, column.value(answer, record));
            out += " =";
        }
        firstColumn = false;
        bool firstTerm = true;
        for (const LineTerm& term : column.lines) {
            if (term.line == NoLine) continue;
            const double value = answer.lines[static_cast<std::size_t>(term.line)];
            if (json) {
                if (!firstTerm) out += ',';
                out += "{\"line\":";
                AppendJsonText(out, LineIdentifier(term.line));
                out += ",\"label\":";
                AppendJsonText(out, Catalogue[term.line].label);
                out += ",\"sign\":";
                out += term.sign < 0 ? "-1" : "1";
                out += ",\"value\":";
                AppendCents(out, value);
                out += '}';
            } else {
                if (!firstTerm || term.sign < 0) out += term.sign < 0 ? " -" : " +";
                out += ' ';
                out += LineIdentifier(term.line);
                out += " (";
                out += Catalogue[term.line].label;
                out += ") ";
                AppendCents(out, value);
            }
            firstTerm = false;
        }
        if (json) {
            out += "],\"other\":";
            AppendJsonText(out, column.otherSource);
            if (column.otherValue != nullptr) {
                out += ",\"otherValue\":";
                AppendCents(out, column.otherValue(answer));
            }
            out += '}';
        } else {
            if (!column.otherSource.empty()) {
                out += firstTerm ? " " : column.otherValue != nullptr ? " + " : "; ";
                out += column.otherSource;
                if (column.otherValue != nullptr) {
                    out += ' ';
                    AppendCents(out, column.otherValue(answer));
                }
            }
            out += '\n';
        }
    }
    out += json ? "]}\n" : "";
}

bool RunTaxsim(CsvReader& reader, const TaxsimRun& run) {
    std::string out;
    std::string explanation;
    out.reserve(OutputPiece + std::size_t{64} * 1024);
    const auto fail = [&](const CsvRecord& record, std::string_view reason) {
        run.report("CSV line " + std::to_string(record.line) + ": " + std::string(reason));
    };
    const auto flush = [&] {
        if (!out.empty()) run.write(out);
        out.clear();
        if (!explanation.empty()) run.writeExplanation(explanation);
        explanation.clear();
    };

    CsvRecord record;
    reader.limitCells(TaxsimColumnCount);
    const TaxsimLaw law{.taxTables = run.taxTables, .worksheets = run.worksheets};
    bool headerWritten = false;
    double idtl = 0;
    const auto writeHeader = [&](double rowIdtl) {
        if (headerWritten) return;
        idtl = rowIdtl;
        AppendTaxsimHeader(out, idtl);
        headerWritten = true;
    };
    if (!reader.next(record)) {
        writeHeader(0);
        flush();
        return true;
    }
    if (record.problem != CsvProblem::None) {
        fail(record, record.problem == CsvProblem::TooManyCells ? "more columns than TAXSIM has"
                                                                : CsvProblemText(record.problem));
        return false;
    }
    const TaxsimHeader header = ReadTaxsimHeader(record.cells);
    if (!header.problem.empty()) {
        fail(record, header.problem);
        return false;
    }
    reader.limitCells(header.columns.size());

    bool allRead = true;
    bool stateWarned = false;
    TaxsimRecord row;
    TaxsimAnswer answer;
    const auto next = [&] {
        try {
            return reader.next(record);
        } catch (...) {
            flush();
            throw;
        }
    };
    while (next()) {
        if (record.problem != CsvProblem::None) {
            fail(record, CsvProblemText(record.problem));
            allRead = false;
            continue;
        }
        row = TaxsimRecord{};
        std::string problem = ReadTaxsimRow(header.columns, record.cells, row);
        if (problem.empty()) problem = WorkTaxsimRecord(row, law, true, answer);
        if (!problem.empty()) {
            fail(record, problem);
            allRead = false;
            continue;
        }
        if (row[TaxsimColumn::State] != 0 && !stateWarned) {
            run.report("state given: only the federal taxes are worked; siitax, srate and the state columns are 0");
            stateWarned = true;
        }
        writeHeader(row[TaxsimColumn::Idtl]);
        AppendTaxsimRow(out, idtl, answer, row);
        AppendTaxsimExplanation(explanation, run.explain, idtl, answer, row);
        if (out.size() >= OutputPiece || explanation.size() >= OutputPiece) flush();
    }
    writeHeader(0);
    flush();
    return allRead;
}

}  // namespace tax1989
