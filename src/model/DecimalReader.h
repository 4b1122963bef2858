// Decimal numbers read from text: typed answers and the lines of a return file.
#pragma once

#include <cstddef>
#include <string_view>

namespace tax1989 {

// A decimal number read from the start of a text: an optional sign, digits
// with an optional point, and an optional exponent (E, D, e or d, an
// optional sign, digits). Reading stops at the first character that cannot
// continue it; a text that does not begin with a number reads as 0.
struct DecimalNumber {
    double value = 0;  // never a negative zero; too small for an amount reads as 0
    std::size_t length = 0;  // the characters that belong to the number
    bool tooLarge = false;  // beyond the largest amount; value is then 0
};
DecimalNumber ReadDecimalNumber(std::string_view text);

}  // namespace tax1989
