// Stable identifiers of the catalogue rows: "f1040_7" for wages, "sch_d2_29", one for every row 0 to 255.
#pragma once

#include <optional>
#include <string_view>

namespace tax1989 {

// Rows 0 to the end row (255), the rows a return file holds.
inline constexpr int LineIdentifierCount = 256;

// The identifier of a row: lower-case letters, digits and "_", unique, the
// same in every version of the program.
std::string_view LineIdentifier(int index);

// The row a text names: an identifier in any case ("F1040_7" is "f1040_7":
// no two differ only in case), or an index 0 to 255 in decimal digits.
std::optional<int> LineIndexNamed(std::string_view text);

}  // namespace tax1989
