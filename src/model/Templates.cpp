// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#include "model/Templates.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/NumberText.h"

namespace tax1989 {
namespace {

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
    if (const auto* text = std::get_if<Cp437View>(&item)) return TextField(text->bytes(), field);
    if (const auto* real = std::get_if<double>(&item); real && !std::isfinite(*real)) {
        const std::string plain = NonFiniteText(*real);
        if (field.kind == Field::Kind::Text) return TextField(plain, field);
        return "%" + (plain[0] == ' ' ? plain.substr(1) : plain);
    }
    if (field.kind == Field::Kind::Number) return NumberField(DigitsOf(item), field);
    return TextField(DigitsText(DigitsOf(item)), field);
}

}  // namespace

Cp437Text FormatTemplate(Cp437View laidOutPattern, std::span<const TemplateItem> items) {
    // The fields and the items are laid out byte by byte, one byte a column.
    const std::string_view pattern = laidOutPattern.bytes();
    std::string out;
    std::size_t position = 0;
    bool patternHasField = false;
    Field field;
    for (const TemplateItem& item : items) {
        if (!CopyToField(pattern, position, out, field)) {
            // More items than fields: the template is used again from its start.
            if (!patternHasField) return Cp437Text::Bytes(std::move(out));
            position = 0;
            CopyToField(pattern, position, out, field);
        }
        patternHasField = true;
        out += ItemInField(item, field);
        position = field.start + field.length;
    }
    // The characters after the last item, up to the next field.
    CopyToField(pattern, position, out, field);
    return Cp437Text::Bytes(std::move(out));
}

}  // namespace tax1989
