// The explain command: how the lines of a return were worked, as text or as a JSON tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tax/Explanation.h"

namespace tax1989 {

// The line a text names: an identifier or index as `variables --csv` gives
// them, or a form and its number text, "1040:37", "d2:19", "se:9" (the
// identifier's prefix without its "_", or that with "f" or "sch_" left off;
// either case).
std::optional<int> ExplainedLineNamed(std::string_view text);

// The explanations of the lines, in the order given (every computed line in
// index order when none is given): the text of each, or a JSON array of
// their objects, one to a line.
std::string ExplanationsOf(const WorkedReturn& worked, const std::vector<int>& lines, bool json);

}  // namespace tax1989
