// How each line of a return was worked, as text in the forms' own words and as a JSON tree.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "tax/Trace.h"

namespace tax1989 {

// A return recalculated with every step recorded: the values it gives are
// those RecalculateReturn gives, bit for bit.
struct WorkedReturn {
    LineValues values{};
    Trace trace;
    // By line: the lines whose working reads it, in index order.
    std::array<std::vector<int>, CatalogueRows> users{};
};

WorkedReturn WorkReturn(const LineValues& typed, const TaxTables& tables);

// Whether the recalculation writes the line (a computed line, or a typed
// one it corrects).
bool IsWorked(const WorkedReturn& worked, int line);

// The lines whose working reads the line, in index order.
std::vector<int> LinesUsing(const WorkedReturn& worked, int line);

// The line as the explanations name it: its form and number text ("FORM
// 1040 LINE 37", "SCHEDULE D PAGE 2 LINE 19"), or its row for a line on no
// page ("ROW 159").
std::string LineName(int line);

// The explanation of one line, in upper case ASCII. The first text line
// names the line and its label, then "=" and how it was worked, each line
// read with its value in parentheses (lines of the line's own form by
// number alone), and "=" its value; a typed line gives its value and the
// lines it is used on instead. Further text lines, indented two blanks,
// work out each rule named and give each figure of the law its source.
std::string ExplainLine(const WorkedReturn& worked, int line);
// The first text line alone, for a CSV column.
std::string ExplainLineBriefly(const WorkedReturn& worked, int line);

// The explanation as a JSON object: "line" (its identifier), "index",
// "label", "value", "text" and "used_on"; for a worked line "operation" and
// "operands", each operand an object holding "value" and either "line" (an
// identifier), "figure" (its name) with "source", or "operation" with its own
// "operands" ("rule" naming the rule for a rule, "holds" for a condition).
// Values are the shortest decimals that read back as the same double, null
// when not finite.
std::string ExplanationJson(const WorkedReturn& worked, int line);

// An amount as the explanations write it: "-25,900.00".
std::string AmountText(double value);

}  // namespace tax1989
