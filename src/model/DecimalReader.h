// Decimal numbers read from text: typed answers and the lines of a return file.
#pragma once

#include <charconv>
#include <cstddef>
#include <system_error>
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
// Every text the quick way below leaves: the grammar scanned whole, the
// digits then handed to std::from_chars (a D exponent as e).
DecimalNumber ReadScannedDecimalNumber(std::string_view text);

inline bool IsExponentLetter(char c) { return c == 'E' || c == 'D' || c == 'e' || c == 'd'; }

inline DecimalNumber ReadDecimalNumber(std::string_view text) {
    // Most numbers are read by std::from_chars alone, on the spot: it reads
    // the same minus, digits, point and e exponent. What it stops short of
    // or refuses (a D exponent, an exponent letter without digits, a point
    // without digits, a value out of range) goes the general way. A plus it
    // does not take is passed over.
    const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::size_t digitsFrom = hasSign ? 1 : 0;
    if (digitsFrom == text.size() || (!(text[digitsFrom] >= '0' && text[digitsFrom] <= '9') && text[digitsFrom] != '.'))
        return DecimalNumber{.value = 0, .length = digitsFrom, .tooLarge = false};
    const std::size_t from = hasSign && text[0] == '+' ? 1 : 0;
    double value = 0;
    const char* const end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data() + from, end, value);
    if (read.ec != std::errc() || (read.ptr != end && IsExponentLetter(*read.ptr)))
        return ReadScannedDecimalNumber(text);
    // An amount is never a negative zero: adding +0 turns -0 into +0 and
    // leaves every other value as it is.
    return DecimalNumber{
        .value = value + 0.0, .length = static_cast<std::size_t>(read.ptr - text.data()), .tooLarge = false};
}

}  // namespace tax1989
