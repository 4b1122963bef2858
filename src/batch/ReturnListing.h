// Every line of a return as the show command lists it: a table for people, CSV or JSON.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/CommandLine.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

// One line per catalogue row, 0 to the end row: index, the title of the form
// page that shows it (empty for none), line number, label, amount, and
// whether the recalculation computes it. CSV is RFC 4180 (CR LF, a header
// row, fields quoted when they must be); the table and JSON end lines with LF.
std::string ReturnListing(const LineCatalogue& catalogue, const LineValues& values, ShowFormat format);

// A loaded return and the completed name of its file.
struct NamedReturn {
    std::string file;
    LineValues values{};
};

// The listing of several returns in one: the table and CSV with a first
// column "file", JSON as an array with an object {"file", "lines"} per
// return, "lines" holding what the one return's JSON holds.
std::string ReturnListings(const LineCatalogue& catalogue, std::span<const NamedReturn> returns, ShowFormat format);

// The variables as CSV: index,page,line,label,name,computed, one row per
// catalogue row up to the end row, "name" the row's stable identifier.
std::string VariableListing(const LineCatalogue& catalogue);

// The shortest decimal text that reads back to the same amount ("21812.45",
// "1e+16"); zero of either sign is "0". Show and calc write amounts so.
std::string ShortestAmountText(double value);
// The amount's text as show writes it, at `at`: zero of either sign "0",
// else the shortest text that reads back to the same double. Returns the
// end of what was written; `end` leaves room for 32 characters at least.
char* WriteShortestAmount(char* at, char* end, double value);

// The text as a JSON string, quoted; a byte beyond ASCII or a control byte
// as \u00XX.
std::string JsonString(std::string_view text);

// The text as one CSV field: quoted, its quotes doubled, when it holds a
// comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace tax1989
