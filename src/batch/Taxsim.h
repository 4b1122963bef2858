// The taxsim command: TAXSIM-35's input CSV read row by row, each worked as a 1989 return, TAXSIM's output CSV written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/CsvReader.h"
#include "model/TaxTables.h"
#include "model/WorksheetTables.h"
#include "tax/TaxsimMapping.h"

namespace tax1989 {

// Per header cell, the TAXSIM column it holds; or the reason the header
// cannot be read.
struct TaxsimHeader {
    std::vector<TaxsimColumn> columns;
    std::string problem;
};
TaxsimHeader ReadTaxsimHeader(const std::vector<std::string_view>& cells);

// One row into record (which starts at 0): an empty text, or the reason
// the row cannot be read.
std::string ReadTaxsimRow(const std::vector<TaxsimColumn>& columns, const std::vector<std::string_view>& cells,
                          TaxsimRecord& record);

// The output header for an idtl (0 the ten columns, 2 or 5 all), CR LF at its end.
void AppendTaxsimHeader(std::string& out, double idtl);
// One output row: the id, year and state as read, every amount and rate
// with two decimals.
void AppendTaxsimRow(std::string& out, double idtl, const TaxsimAnswer& answer, const TaxsimRecord& record);

// The same row as a JSON object on a line of its own: each column's name and
// its number as the CSV writes it (one beyond JSON's numbers as null).
void AppendTaxsimJsonRow(std::string& out, double idtl, const TaxsimAnswer& answer, const TaxsimRecord& record);

// --explain: for each row, the lines each written column comes from.
enum class TaxsimExplain { None, Text, Json };
void AppendTaxsimExplanation(std::string& out, TaxsimExplain format, double idtl, const TaxsimAnswer& answer,
                             const TaxsimRecord& record);

struct TaxsimRun {
    const TaxTables& taxTables;
    const WorksheetTables& worksheets;
    std::function<void(std::string_view)> write;  // the output CSV
    std::function<void(std::string_view)> report;  // a message, without the program's name
    TaxsimExplain explain = TaxsimExplain::None;
    std::function<void(std::string_view)> writeExplanation;  // standard error
    RowFormat format = RowFormat::Csv;  // JSON lines: no header, an object a row
};

// Reads the whole input: the output's columns are those of the first row's
// idtl. True when every row was read and worked.
bool RunTaxsim(CsvReader& reader, const TaxsimRun& run);

}  // namespace tax1989
