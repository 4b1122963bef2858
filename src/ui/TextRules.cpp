// Plain number text, template fields and the item rules shared by the screen and the printer.
#include "ui/TextRules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <string>
#include <limits>

namespace tax1989 {
namespace {

// Screen rows and printer lines alike are 80 characters wide.
constexpr int LineWidth = 80;

// A magnitude as decimal digits: value = digits × 10^exponent. The digits
// have no leading or trailing zeros, except that zero is the single "0".
struct DecimalDigits {
    std::string digits = "0";
    int exponent = 0;
    bool negative = false;
};

// Adds one to a run of decimal digits, growing it when every digit is 9.
void IncrementDigits(std::string& digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
}

// The first 17 significant digits of the magnitude's exact decimal
// expansion, truncated, and the power of ten of the first one.
struct LeadingDigits {
    std::array<char, 17> digits{};
    int power = 0;
};

LeadingDigits ExactLeadingDigits(double magnitude) {
    // Rounded to 25 digits, the first 17 are the exact ones unless the
    // rounding carried into them, which leaves digits 18 to 25 all zero.
    std::array<char, 64> shortBuffer{};
    const auto shortEnd = std::to_chars(shortBuffer.data(), shortBuffer.data() + shortBuffer.size(), magnitude,
                                        std::chars_format::scientific, 24).ptr;
    std::string_view text(shortBuffer.data(), static_cast<std::size_t>(shortEnd - shortBuffer.data()));
    // A double's exact expansion has at most 767 significant digits, so
    // precision 770 shows every one of them.
    std::array<char, 800> longBuffer;
    if (text.substr(2 + 16, 8).find_first_not_of('0') == std::string_view::npos) {
        const auto longEnd = std::to_chars(longBuffer.data(), longBuffer.data() + longBuffer.size(), magnitude,
                                           std::chars_format::scientific, 770).ptr;
        text = std::string_view(longBuffer.data(), static_cast<std::size_t>(longEnd - longBuffer.data()));
    }
    // text is "d.ddd…e±xx".
    LeadingDigits leading;
    leading.digits[0] = text[0];
    for (std::size_t i = 1; i < leading.digits.size(); ++i) leading.digits[i] = text[i + 1];
    const char* exponent = text.data() + text.find('e') + 1;
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, text.data() + text.size(), leading.power);
    return leading;
}

void DropTrailingZeros(DecimalDigits& number) {
    const std::size_t last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number.digits = "0";
        number.exponent = 0;
        return;
    }
    number.exponent += static_cast<int>(number.digits.size() - 1 - last);
    number.digits.resize(last + 1);
}

// The value taken to 16 significant digits, half up at the 17th digit of
// its exact decimal expansion.
DecimalDigits SixteenDigits(double value) {
    DecimalDigits number;
    if (value == 0) return number;
    number.negative = value < 0;
    const LeadingDigits leading = ExactLeadingDigits(std::fabs(value));
    number.digits.assign(leading.digits.data(), 16);
    number.exponent = leading.power - 15;
    // A carry out of the 16th digit leaves "1" and 16 zeros, which the
    // trailing zeros take back to one digit.
    if (leading.digits[16] >= '5') IncrementDigits(number.digits);
    DropTrailingZeros(number);
    return number;
}

DecimalDigits IntegerDigits(std::int16_t value) {
    DecimalDigits number;
    number.negative = value < 0;
    number.digits = std::to_string(std::abs(static_cast<int>(value)));
    DropTrailingZeros(number);
    return number;
}

std::string DigitsText(const DecimalDigits& number) {
    const std::string& d = number.digits;
    const int n = static_cast<int>(d.size());
    const int x = number.exponent;
    std::string text(1, number.negative ? '-' : ' ');
    if (x >= -16 && x <= 16 && n + x <= 16) {
        if (n + x >= 1) {
            const int before = std::min(n, n + x);
            text.append(d, 0, static_cast<std::size_t>(before));
            if (x > 0) text.append(static_cast<std::size_t>(x), '0');
            if (before < n) {
                text.push_back('.');
                text.append(d, static_cast<std::size_t>(before));
            }
        } else {
            text.push_back('.');
            text.append(static_cast<std::size_t>(-(n + x)), '0');
            text.append(d);
        }
        return text;
    }
    text.push_back(d[0]);
    if (n > 1) {
        text.push_back('.');
        text.append(d, 1);
    }
    const int power = x + n - 1;
    text.push_back('D');
    text.push_back(power < 0 ? '-' : '+');
    const std::string powerDigits = std::to_string(std::abs(power));
    if (powerDigits.size() < 2) text.push_back('0');
    text.append(powerDigits);
    return text;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return " NaN";
    return value < 0 ? "-Inf" : " Inf";
}

// A field of the template: its place and shape.
struct Field {
    enum class Kind { Number, Text } kind = Kind::Text;
    std::size_t start = 0;
    std::size_t length = 0;
    int integerPositions = 0;
    int decimals = 0;
};

// The field starting at position, if one starts there.
bool FieldAt(std::string_view pattern, std::size_t position, Field& field) {
    const char c = pattern[position];
    if (c == '#') {
        std::size_t end = position;
        while (end < pattern.size() && pattern[end] == '#') ++end;
        field = {.kind = Field::Kind::Number, .start = position, .length = 0,
                 .integerPositions = static_cast<int>(end - position), .decimals = 0};
        // The point belongs to the field only when decimal positions follow it.
        if (end + 1 < pattern.size() && pattern[end] == '.' && pattern[end + 1] == '#') {
            std::size_t decimalsEnd = end + 1;
            while (decimalsEnd < pattern.size() && pattern[decimalsEnd] == '#') ++decimalsEnd;
            field.decimals = static_cast<int>(decimalsEnd - end - 1);
            end = decimalsEnd;
        }
        field.length = end - position;
        return true;
    }
    if (c == '\\') {
        std::size_t end = position + 1;
        while (end < pattern.size() && pattern[end] == ' ') ++end;
        if (end >= pattern.size() || pattern[end] != '\\') return false;
        field = {.kind = Field::Kind::Text, .start = position, .length = end - position + 1};
        return true;
    }
    return false;
}

// Copies literal characters from position up to the next field; returns
// whether a field was found, leaving position at it.
bool CopyToField(std::string_view pattern, std::size_t& position, std::string& out, Field& field) {
    while (position < pattern.size()) {
        if (FieldAt(pattern, position, field)) return true;
        out.push_back(pattern[position++]);
    }
    return false;
}

// An overflowing field grows by up to this many positions and shows the
// number in full; an amount that would need more shows "%" and its plain
// text, so no amount, however large, runs on across the screen.
constexpr std::size_t MostExtraPositions = 4;

std::string NumberField(const DecimalDigits& number, const Field& field) {
    // Fixed-point split of the digits, then rounding to the field's decimals.
    const std::string& d = number.digits;
    const int n = static_cast<int>(d.size());
    const int x = number.exponent;
    std::string whole, fraction;
    if (x >= 0) {
        whole = d + std::string(static_cast<std::size_t>(x), '0');
    } else if (n + x > 0) {
        whole = d.substr(0, static_cast<std::size_t>(n + x));
        fraction = d.substr(static_cast<std::size_t>(n + x));
    } else {
        fraction = std::string(static_cast<std::size_t>(-(n + x)), '0') + d;
    }
    const auto decimals = static_cast<std::size_t>(field.decimals);
    if (fraction.size() > decimals) {
        const bool up = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (up) {
            std::string kept = whole + fraction;
            const std::size_t before = kept.size();
            IncrementDigits(kept);
            const std::size_t grown = kept.size() - before;
            whole = kept.substr(0, whole.size() + grown);
            fraction = kept.substr(whole.size());
        }
    }
    fraction.resize(decimals, '0');
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);

    std::string sign = number.negative ? "-" : "";
    const auto room = static_cast<std::size_t>(field.integerPositions);
    // A magnitude below 1 shows a "0" before the point; it takes an integer
    // position like any other digit.
    const std::string integerPart = sign + (whole.empty() ? "0" : whole);
    std::string body = integerPart;
    if (field.decimals > 0) body += "." + fraction;
    if (integerPart.size() > room + MostExtraPositions) return "%" + DigitsText(number).substr(number.negative ? 0 : 1);
    if (integerPart.size() > room) return "%" + body;
    return std::string(field.length - body.size(), ' ') + body;
}

std::string TextField(std::string_view text, const Field& field) {
    std::string out(text.substr(0, field.length));
    out.resize(field.length, ' ');
    return out;
}

DecimalDigits DigitsOf(const TemplateItem& item) {
    if (const auto* integer = std::get_if<std::int16_t>(&item)) return IntegerDigits(*integer);
    return SixteenDigits(std::get<double>(item));
}

// A text fills either kind of field as a text, and a number in a text field
// shows as its plain text; the system's templates never mix them.
std::string ItemInField(const TemplateItem& item, const Field& field) {
    if (const auto* text = std::get_if<std::string_view>(&item)) return TextField(*text, field);
    if (const auto* real = std::get_if<double>(&item); real && !std::isfinite(*real)) {
        const std::string plain = NonFiniteText(*real);
        if (field.kind == Field::Kind::Text) return TextField(plain, field);
        return "%" + (plain[0] == ' ' ? plain.substr(1) : plain);
    }
    if (field.kind == Field::Kind::Number) return NumberField(DigitsOf(item), field);
    return TextField(DigitsText(DigitsOf(item)), field);
}

}  // namespace

std::string PlainNumberText(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return DigitsText(SixteenDigits(value));
}

std::string PlainNumberText(std::int16_t value) { return DigitsText(IntegerDigits(value)); }

std::string FormatTemplate(std::string_view pattern, std::span<const TemplateItem> items) {
    std::string out;
    std::size_t position = 0;
    bool patternHasField = false;
    Field field;
    for (const TemplateItem& item : items) {
        if (!CopyToField(pattern, position, out, field)) {
            // More items than fields: the template is used again from its start.
            if (!patternHasField) return out;
            position = 0;
            CopyToField(pattern, position, out, field);
        }
        patternHasField = true;
        out += ItemInField(item, field);
        position = field.start + field.length;
    }
    // The characters after the last item, up to the next field.
    CopyToField(pattern, position, out, field);
    return out;
}

void ItemWriter::writeItem(std::string_view text) {
    const int room = LineWidth - column() + 1;
    if (column() != 1 && static_cast<int>(text.size()) > room) lineEnd();
    for (char c : text) putCharacter(static_cast<unsigned char>(c));
}

void ItemWriter::writeText(std::string_view text, bool endLine) {
    writeItem(text);
    if (endLine) lineEnd();
}

void ItemWriter::writeNumber(double value, bool endLine) {
    writeItem(PlainNumberText(value) + " ");
    if (endLine) lineEnd();
}

void ItemWriter::writeNumber(std::int16_t value, bool endLine) {
    writeItem(PlainNumberText(value) + " ");
    if (endLine) lineEnd();
}

void ItemWriter::writeFormatted(std::string_view pattern, std::span<const TemplateItem> items, bool endLine) {
    for (char c : FormatTemplate(pattern, items)) putCharacter(static_cast<unsigned char>(c));
    if (endLine) lineEnd();
}

void ItemWriter::tabTo(int target) {
    // A column beyond the line could never be reached; keep it on the line.
    if (target < 1) target = 1;
    if (target > LineWidth) target = (target - 1) % LineWidth + 1;
    if (column() > target) lineEnd();
    while (column() < target) putCharacter(' ');
}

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
