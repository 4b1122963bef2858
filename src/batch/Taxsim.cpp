// The taxsim command: TAXSIM's header and rows read, each row worked, TAXSIM's columns written, and --explain.
#include "batch/Taxsim.h"

#include <cmath>

#include "batch/Messages.h"
#include "batch/ReturnListing.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"

namespace tax1989 {

namespace {

// Output goes out in pieces of about this size.
constexpr std::size_t OutputPiece = std::size_t{256} * 1024;
constexpr std::size_t InputCount = 3;  // taxsimid, year and state: written as read

std::size_t ColumnsFor(double idtl) { return idtl == 0 ? TaxsimShortColumns : TaxsimOutputs.size(); }

// Dollars and cents as a field of two decimals shows them (half a cent up
// in magnitude, so -0.125 is -0.13), but never "-0.00".
void AppendCents(std::string& out, double value) {
    const std::size_t start = out.size();
    AppendAmount(out, value, AmountForm::Cents);
    if (std::string_view(out).substr(start) == "-0.00") out.erase(start, 1);
}

void AppendShortest(std::string& out, double value) {
    char text[40];
    out.append(text, WriteShortestAmount(text, text + sizeof text, value));
}

bool Worked(const TaxsimOutputColumn& column) { return column.otherSource != "not worked for 1989"; }

void AppendJsonText(std::string& out, std::string_view text) { out += JsonString(text); }

}  // namespace

TaxsimHeader ReadTaxsimHeader(const std::vector<std::string_view>& cells) {
    TaxsimHeader header;
    std::bitset<TaxsimColumnCount> given;
    for (const std::string_view cell : cells) {
        const TaxsimInputColumn* found = nullptr;
        for (const TaxsimInputColumn& column : TaxsimInputs)
            if (column.name == cell) found = &column;
        if (found == nullptr) return {.columns = {}, .problem = "unknown column " + QuotedCell(cell)};
        const auto index = static_cast<std::size_t>(found->column);
        if (given[index]) return {.columns = {}, .problem = "column " + QuotedCell(cell) + " given twice"};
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
            return "column " + std::string(column.name) + ": " + QuotedCell(cell) + " is no number";
        if (number.tooLarge) return "column " + std::string(column.name) + ": " + QuotedCell(cell) + " is too large";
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

void AppendTaxsimJsonRow(std::string& out, double idtl, const TaxsimAnswer& answer, const TaxsimRecord& record) {
    const std::size_t count = ColumnsFor(idtl);
    out += '{';
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0) out += ',';
        AppendJsonText(out, TaxsimOutputs[k].name);
        out += ':';
        const double value = TaxsimOutputs[k].value(answer, record);
        if (!std::isfinite(value))
            out += "null";
        else if (k < InputCount)
            AppendShortest(out, value);
        else
            AppendCents(out, value);
    }
    out += "}\n";
}

namespace {

// One column explained as a line of text: its value, each line with its
// sign, name, label and amount, then what else it comes from.
void AppendTextColumn(std::string& out, const TaxsimOutputColumn& column, const TaxsimAnswer& answer,
                      const TaxsimRecord& record) {
    out += "  ";
    out += column.name;
    out += ' ';
    AppendCents(out, column.value(answer, record));
    out += " =";
    bool firstTerm = true;
    for (const LineTerm& term : column.lines) {
        if (term.line == NoLine) continue;
        if (!firstTerm || term.sign < 0) out += term.sign < 0 ? " -" : " +";
        out += ' ';
        out += LineIdentifier(term.line);
        out += " (";
        out += Catalogue[term.line].label;
        out += ") ";
        AppendCents(out, answer.lines[static_cast<std::size_t>(term.line)]);
        firstTerm = false;
    }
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

// The same as a JSON object.
void AppendJsonColumn(std::string& out, const TaxsimOutputColumn& column, const TaxsimAnswer& answer,
                      const TaxsimRecord& record) {
    out += "{\"column\":";
    AppendJsonText(out, column.name);
    out += ",\"value\":";
    AppendCents(out, column.value(answer, record));
    out += ",\"lines\":[";
    bool firstTerm = true;
    for (const LineTerm& term : column.lines) {
        if (term.line == NoLine) continue;
        if (!firstTerm) out += ',';
        out += "{\"line\":";
        AppendJsonText(out, LineIdentifier(term.line));
        out += ",\"label\":";
        AppendJsonText(out, Catalogue[term.line].label);
        out += ",\"sign\":";
        out += term.sign < 0 ? "-1" : "1";
        out += ",\"value\":";
        AppendCents(out, answer.lines[static_cast<std::size_t>(term.line)]);
        out += '}';
        firstTerm = false;
    }
    out += "],\"other\":";
    AppendJsonText(out, column.otherSource);
    if (column.otherValue != nullptr) {
        out += ",\"otherValue\":";
        AppendCents(out, column.otherValue(answer));
    }
    out += '}';
}

}  // namespace

void AppendTaxsimExplanation(std::string& out, TaxsimExplain format, double idtl, const TaxsimAnswer& answer,
                             const TaxsimRecord& record) {
    if (format == TaxsimExplain::None) return;
    const bool json = format == TaxsimExplain::Json;
    out += json ? "{\"taxsimid\":" : "taxsimid ";
    AppendShortest(out, record[TaxsimColumn::Taxsimid]);
    out += json ? ",\"columns\":[" : "\n";
    bool first = true;
    // The columns written, but for the input's and those 1989 has no figure for.
    for (std::size_t k = InputCount; k < ColumnsFor(idtl); ++k) {
        const TaxsimOutputColumn& column = TaxsimOutputs[k];
        if (!Worked(column)) continue;
        if (json) {
            if (!first) out += ',';
            AppendJsonColumn(out, column, answer, record);
        } else {
            AppendTextColumn(out, column, answer, record);
        }
        first = false;
    }
    if (json) out += "]}\n";
}

namespace {

// The output and the explanation, kept until a piece is full. The header
// waits for the first row worked, whose idtl it takes.
class TaxsimOutput {
public:
    explicit TaxsimOutput(const TaxsimRun& run) : run_(run) { out_.reserve(OutputPiece + std::size_t{64} * 1024); }

    void header(double idtl) {
        if (headerWritten_) return;
        idtl_ = idtl;
        if (run_.format == RowFormat::Csv) AppendTaxsimHeader(out_, idtl_);
        headerWritten_ = true;
    }
    void row(const TaxsimAnswer& answer, const TaxsimRecord& record) {
        header(record[TaxsimColumn::Idtl]);
        if (run_.format == RowFormat::JsonLines)
            AppendTaxsimJsonRow(out_, idtl_, answer, record);
        else
            AppendTaxsimRow(out_, idtl_, answer, record);
        AppendTaxsimExplanation(explanation_, run_.explain, idtl_, answer, record);
        if (out_.size() >= OutputPiece || explanation_.size() >= OutputPiece) flush();
    }
    void flush() {
        if (!out_.empty()) run_.write(out_);
        out_.clear();
        if (!explanation_.empty()) run_.writeExplanation(explanation_);
        explanation_.clear();
    }

private:
    const TaxsimRun& run_;
    std::string out_;
    std::string explanation_;
    bool headerWritten_ = false;
    double idtl_ = 0;
};

void Fail(const TaxsimRun& run, const CsvRecord& record, std::string_view reason) {
    run.report("CSV line " + std::to_string(record.line) + ": " + std::string(reason));
}

// The header row read into its columns; a problem reported, and no columns.
bool ReadHeaderRow(CsvReader& reader, const TaxsimRun& run, CsvRecord& record, TaxsimHeader& header) {
    reader.limitCells(TaxsimColumnCount);
    if (record.problem != CsvProblem::None) {
        Fail(run, record,
             record.problem == CsvProblem::TooManyCells ? "more columns than TAXSIM has"
                                                        : CsvProblemText(record.problem));
        return false;
    }
    header = ReadTaxsimHeader(record.cells);
    if (!header.problem.empty()) {
        Fail(run, record, header.problem);
        return false;
    }
    reader.limitCells(header.columns.size());
    return true;
}

}  // namespace

bool RunTaxsim(CsvReader& reader, const TaxsimRun& run) {
    TaxsimOutput output(run);
    CsvRecord record;
    reader.limitCells(TaxsimColumnCount);
    if (!reader.next(record)) {
        output.header(0);
        output.flush();
        return true;
    }
    TaxsimHeader header;
    if (!ReadHeaderRow(reader, run, record, header)) return false;

    const TaxsimLaw law{.taxTables = run.taxTables, .worksheets = run.worksheets};
    bool allRead = true;
    bool stateWarned = false;
    TaxsimRecord row;
    TaxsimAnswer answer;
    // The rows done so far are written when reading fails.
    const auto next = [&] {
        try {
            return reader.next(record);
        } catch (...) {
            output.flush();
            throw;
        }
    };
    while (next()) {
        row = TaxsimRecord{};
        std::string problem{record.problem != CsvProblem::None ? CsvProblemText(record.problem) : ""};
        if (problem.empty()) problem = ReadTaxsimRow(header.columns, record.cells, row);
        if (problem.empty()) problem = WorkTaxsimRecord(row, law, true, answer);
        if (!problem.empty()) {
            Fail(run, record, problem);
            allRead = false;
            continue;
        }
        if (row[TaxsimColumn::State] != 0 && !stateWarned) {
            run.report("state given: only the federal taxes are worked; siitax, srate and the state columns are 0");
            stateWarned = true;
        }
        output.row(answer, row);
    }
    output.header(0);
    output.flush();
    return allRead;
}

}  // namespace tax1989
