// Every line of a return as the show command lists it: a table for people, CSV or JSON.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

// One line per catalogue row, 0 to the end row: index, the title of the form
// page that shows it (empty for none), line number, label, amount, and
// whether the recalculation computes it. CSV is RFC 4180 (CR LF, a header
// row, fields quoted when they must be); the table and JSON end lines with LF.
std::string ReturnListing(const LineCatalogue& catalogue, const LineValues& values, ShowFormat format);

// The shortest decimal text that reads back to the same amount ("21812.45",
// "1e+16"); zero of either sign is "0".
std::string ShortestAmountText(double value);

}  // namespace tax1989
