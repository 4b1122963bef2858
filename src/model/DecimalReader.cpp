// Decimal numbers read from text: typed answers and the lines of a return file.
#include "model/DecimalReader.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace tax1989 {

namespace {

// The largest decimal exponent a finite amount can have (1.79...D+308).
constexpr long long LargestExponent = 308;
// Below this every value is zero as an amount.
constexpr long long SmallestExponent = -400;
// Exponent digits are read up to this size; anything larger is out of range either way.
constexpr long long ExponentCap = 1'000'000;
// The significant digits of the largest amount as its plain text shows it,
// 1.797693134862316D+308: rounded to 16 digits it lies a little beyond the
// largest double, yet what the program writes has to read back.
constexpr std::string_view LargestWrittenDigits = "1797693134862316";

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'D' || c == 'e' || c == 'd'; }

}  // namespace

DecimalNumber ReadDecimalNumber(std::string_view text) {
    DecimalNumber number;
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    std::string digits;  // integer digits, then fraction digits
    long long integerDigits = 0;
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at, ++integerDigits) digits.push_back(text[at]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDecimalDigit(text[at]); ++at) digits.push_back(text[at]);
    }
    number.length = at;
    if (digits.empty()) return number;  // no digits: 0

    long long exponent = 0;
    if (at < text.size() && IsExponentLetter(text[at])) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        for (; at < text.size() && IsDecimalDigit(text[at]); ++at)
            if (exponent < ExponentCap) exponent = exponent * 10 + (text[at] - '0');
        if (negativeExponent) exponent = -exponent;
        number.length = at;
    }

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return number;  // all zeros, whatever the exponent
    // The decimal exponent of the first significant digit.
    const long long leading = exponent + integerDigits - 1 - static_cast<long long>(first);
    if (leading > LargestExponent) {
        number.tooLarge = true;
        return number;
    }
    if (leading < SmallestExponent) return number;

    // Up to 15 significant digits and a power of ten up to 10^22 are both
    // exact doubles, so one division or multiplication gives the correctly
    // rounded value, the same as the general conversion below.
    const long long fractionDigits = static_cast<long long>(digits.size()) - integerDigits;
    const long long scale = exponent - fractionDigits;
    constexpr double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr long long LargestExactScale = 22;
    constexpr std::size_t MostExactDigits = 15;
    if (digits.size() - first <= MostExactDigits && scale >= -LargestExactScale && scale <= LargestExactScale) {
        long long mantissa = 0;
        for (std::size_t k = first; k < digits.size(); ++k) mantissa = mantissa * 10 + (digits[k] - '0');
        const auto whole = static_cast<double>(mantissa);
        const double magnitude = scale < 0 ? whole / ExactPowers[-scale] : whole * ExactPowers[scale];
        number.value = negative ? -magnitude : magnitude;
        return number;
    }

    std::string scientific;
    scientific.reserve(digits.size() - first + 8);
    scientific.push_back(digits[first]);
    if (first + 1 < digits.size()) {
        scientific.push_back('.');
        scientific.append(digits, first + 1);
    }
    scientific.push_back('e');
    scientific += std::to_string(leading);
    double magnitude = 0;
    const std::errc error = std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude).ec;
    if (error == std::errc::result_out_of_range) {
        if (leading < LargestExponent) return number;  // too small for an amount: it reads as 0
        // Both have their first digit at 10^308, so comparing the digits
        // without trailing zeros compares the numbers.
        std::string_view significant(digits);
        significant.remove_prefix(first);
        significant = significant.substr(0, significant.find_last_not_of('0') + 1);
        if (significant > LargestWrittenDigits) {
            number.tooLarge = true;
            return number;
        }
        magnitude = std::numeric_limits<double>::max();
    } else if (error != std::errc()) {
        return number;  // cannot happen for the text built above
    }
    // An amount is never a negative zero.
    number.value = magnitude == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return number;
}

}  // namespace tax1989
