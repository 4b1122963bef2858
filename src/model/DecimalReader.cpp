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

// Where the parts of a number stand in the text, as the return files write
// numbers: what std::from_chars is handed, and what decides beforehand
// whether the value is an amount at all.
struct NumberScan {
    bool negative = false;
    std::size_t digitsFrom = 0;  // after the sign
    std::size_t length = 0;  // the whole number, sign and exponent included
    long long digitCount = 0;  // integer and fraction digits
    long long integerDigits = 0;
    long long leadingZeros = 0;  // of all the digits, fraction included
    long long exponent = 0;  // as written, capped at ExponentCap either way
    std::size_t exponentLetter = std::string_view::npos;
};

void ScanExponent(std::string_view text, NumberScan& scan) {
    std::size_t at = scan.length;
    if (at >= text.size() || !IsExponentLetter(text[at])) return;
    scan.exponentLetter = at++;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at)
        if (scan.exponent < ExponentCap) scan.exponent = scan.exponent * 10 + (text[at] - '0');
    if (negativeExponent) scan.exponent = -scan.exponent;
    scan.length = at;
}

NumberScan ScanNumber(std::string_view text) {
    NumberScan scan;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) scan.negative = text[at++] == '-';
    scan.digitsFrom = at;
    bool significant = false;
    const auto digit = [&](char c) {
        significant = significant || c != '0';
        scan.leadingZeros += significant ? 0 : 1;
        ++scan.digitCount;
    };
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at) digit(text[at]);
    scan.integerDigits = scan.digitCount;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDecimalDigit(text[at]); ++at) digit(text[at]);
    }
    scan.length = at;
    if (scan.digitCount > 0) ScanExponent(text, scan);
    return scan;
}

// The digits of the number from its first significant one, without the
// point or trailing zeros.
std::string SignificantDigits(std::string_view number) {
    std::string digits;
    for (char c : number) {
        if (!IsDecimalDigit(c)) {
            if (c != '.') break;
            continue;
        }
        if (!digits.empty() || c != '0') digits.push_back(c);
    }
    return digits.substr(0, digits.find_last_not_of('0') + 1);
}

// std::from_chars on the digits and exponent; a D exponent is handed over as e.
std::from_chars_result ConvertDigits(std::string_view text, const NumberScan& scan, double& magnitude) {
    const std::string_view digits = text.substr(scan.digitsFrom, scan.length - scan.digitsFrom);
    if (scan.exponentLetter == std::string_view::npos || text[scan.exponentLetter] == 'e' ||
        text[scan.exponentLetter] == 'E')
        return std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Copied with the letter changed: on the stack for any number a return
    // file holds, on the heap for a longer text.
    constexpr std::size_t ShortNumber = 64;
    char shortCopy[ShortNumber];
    std::string longCopy;
    char* copy = shortCopy;
    if (digits.size() > ShortNumber) {
        longCopy.assign(digits);
        copy = longCopy.data();
    } else {
        digits.copy(shortCopy, digits.size());
    }
    copy[scan.exponentLetter - scan.digitsFrom] = 'e';
    const std::from_chars_result result = std::from_chars(copy, copy + digits.size(), magnitude);
    return {digits.data() + (result.ptr - copy), result.ec};
}

}  // namespace

// The grammar scanned whole, beyond the largest amount and
// below the smallest judged on the scan, the rest converted.
DecimalNumber ReadScannedDecimalNumber(std::string_view text) {
    DecimalNumber number;
    const NumberScan scan = ScanNumber(text);
    number.length = scan.length;
    // No digits, or all zeros whatever the exponent: 0.
    if (scan.leadingZeros == scan.digitCount) return number;
    // The decimal exponent of the first significant digit.
    const long long leading = scan.exponent + scan.integerDigits - 1 - scan.leadingZeros;
    if (leading > LargestExponent) {
        number.tooLarge = true;
        return number;
    }
    if (leading < SmallestExponent) return number;

    double magnitude = 0;
    const std::errc error = ConvertDigits(text, scan, magnitude).ec;
    if (error == std::errc::result_out_of_range) {
        if (leading < LargestExponent) return number;  // too small for an amount: it reads as 0
        // Both have their first digit at 10^308, so comparing the digits
        // without trailing zeros compares the numbers.
        if (SignificantDigits(text.substr(scan.digitsFrom)) > LargestWrittenDigits) {
            number.tooLarge = true;
            return number;
        }
        magnitude = std::numeric_limits<double>::max();
    } else if (error != std::errc()) {
        return number;  // cannot happen for the digits scanned above
    }
    // An amount is never a negative zero.
    number.value = magnitude == 0 ? 0.0 : (scan.negative ? -magnitude : magnitude);
    return number;
}

}  // namespace tax1989
