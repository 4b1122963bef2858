// Every line of a return as the show command lists it: a table for people, CSV or JSON.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/CommandLine.h"
#include "model/JsonText.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

// How show lists: the form, the amounts, and whether the table goes to a
// terminal, where every file name in it is written as messages write it
// (EscapedForMessage), so that no name can drive the terminal or split a row.
struct ListingForm {
    ShowFormat format = ShowFormat::Table;
    AmountForm amounts = AmountForm::Shortest;
    bool toTerminal = false;
};

// One line per catalogue row, 0 to the end row: index, the title of the form
// page that shows it (empty for none), line number, label, amount, and
// whether the recalculation computes it. CSV is RFC 4180 (CR LF, a header
// row, fields quoted when they must be); the table and JSON end lines with LF.
// JSON strings are UTF-8, with only a quote, a backslash and the control
// characters (U+0000 to U+001F, U+007F to U+009F) escaped, and each byte that
// is not part of a valid UTF-8 character as \ufffd.
std::string ReturnListing(const LineCatalogue& catalogue, const LineValues& values, const ListingForm& form = {});

// A loaded return and the completed name of its file.
struct NamedReturn {
    std::string file;
    LineValues values{};
};

// The listing of several returns in one: the table and CSV with a first
// column "file", JSON as an array with an object {"file", "lines"} per
// return, "lines" holding what the one return's JSON holds.
std::string ReturnListings(const LineCatalogue& catalogue, std::span<const NamedReturn> returns,
                           const ListingForm& form = {});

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

// The amount as the commands write it: its shortest text, or with
// AmountForm::Cents its CentsText (the cents a field of two decimals shows:
// 16 significant digits, then half up at the cents). An amount that is not
// finite is its shortest text in either form.
void AppendAmount(std::string& out, double value, AmountForm form);
// The amount at the cents at `at`, as AppendAmount writes it: at most 14
// characters for a magnitude below 10^10, far more above. The end of what
// was written.
char* WriteCentsAmount(char* at, double value);
std::string AmountText(double value, AmountForm form);

// The text as one CSV field: quoted, its quotes doubled, when it holds a
// comma, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace tax1989
