// Writing and reading the return file format.
#include "files/ReturnFile.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "ui/TextRules.h"

namespace tax1989 {

namespace {

constexpr char EndOfFileByte = 26;  // Ctrl-Z: nothing after it is part of the file

// The largest decimal exponent a finite amount can have (1.79...D+308).
constexpr long long LargestExponent = 308;
// Below this every value is zero as an amount.
constexpr long long SmallestExponent = -400;
// Exponent digits are read up to this size; anything larger is out of range either way.
constexpr long long ExponentCap = 1'000'000;
// The significant digits of the largest amount as the writer shows it,
// 1.797693134862316D+308: rounded to 16 digits it lies a little beyond the
// largest double, yet it has to read back.
constexpr std::string_view LargestWrittenDigits = "1797693134862316";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'D' || c == 'e' || c == 'd'; }

}  // namespace

std::string ReturnFileText(const LineValues& values) {
    std::string text;
    for (std::size_t index = 0; index < ReturnFileValueCount; ++index) {
        text += PlainNumberText(values[index]);
        text += " \r\n";
    }
    return text;
}

bool ReturnFileNumber(std::string_view text, double& value) {
    value = 0;
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

    std::string digits;  // integer digits, then fraction digits
    long long integerDigits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++integerDigits) digits.push_back(text[at]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at) digits.push_back(text[at]);
    }
    if (digits.empty()) return true;  // no number at the start: 0

    long long exponent = 0;
    if (at < text.size() && IsExponentLetter(text[at])) {
        std::size_t next = at + 1;
        bool negativeExponent = false;
        if (next < text.size() && (text[next] == '+' || text[next] == '-')) negativeExponent = text[next++] == '-';
        for (; next < text.size() && IsDigit(text[next]); ++next)
            if (exponent < ExponentCap) exponent = exponent * 10 + (text[next] - '0');
        if (negativeExponent) exponent = -exponent;
    }

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return true;  // all zeros, whatever the exponent
    // The decimal exponent of the first significant digit.
    const long long leading = exponent + integerDigits - 1 - static_cast<long long>(first);
    if (leading > LargestExponent) return false;
    if (leading < SmallestExponent) return true;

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
        if (leading < LargestExponent) {
            magnitude = 0;  // too small for an amount: it reads as 0
        } else {
            // Both have their first digit at 10^308, so comparing the digits
            // without trailing zeros compares the numbers.
            std::string_view significant(digits);
            significant.remove_prefix(first);
            significant = significant.substr(0, significant.find_last_not_of('0') + 1);
            if (significant > LargestWrittenDigits) return false;
            magnitude = std::numeric_limits<double>::max();
        }
    } else if (error != std::errc()) {
        return true;  // cannot happen for the text built above; read as no number
    }
    // An amount is never a negative zero.
    value = magnitude == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return true;
}

ReturnFileReading ReadReturnFile(std::string_view bytes) {
    if (const std::size_t end = bytes.find(EndOfFileByte); end != std::string_view::npos) bytes = bytes.substr(0, end);
    ReturnFileReading reading;
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    for (double& value : reading.values) {
        while (at < size && IsBlank(bytes[at])) ++at;
        if (at == size) {
            reading.problem = ReturnFileProblem::EndsEarly;
            return reading;
        }
        // The value's text runs up to a blank, a comma or the end of the line.
        const std::size_t start = at;
        while (at < size && !IsBlank(bytes[at]) && bytes[at] != ',' && !IsLineEnd(bytes[at])) ++at;
        if (!ReturnFileNumber(bytes.substr(start, at - start), value)) {
            reading.problem = ReturnFileProblem::ValueTooLarge;
            return reading;
        }
        // Then blanks, and one comma or one line end (CR LF, CR or LF) if there.
        while (at < size && IsBlank(bytes[at])) ++at;
        if (at == size) continue;
        if (bytes[at] == ',' || bytes[at] == '\n') {
            ++at;
        } else if (bytes[at] == '\r') {
            ++at;
            if (at < size && bytes[at] == '\n') ++at;
        }
    }
    return reading;
}

}  // namespace tax1989
