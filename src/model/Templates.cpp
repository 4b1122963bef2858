// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#include "model/Templates.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "model/NumberText.h"

namespace tax1989 {
namespace {

using Field = TemplateField;

// The field starting at position, if one starts there.
bool FieldAt(std::string_view pattern, std::size_t position, Field& field) {
    const char c = pattern[position];
    if (c == '#') {
        std::size_t end = position;
        while (end < pattern.size() && pattern[end] == '#') ++end;
        field = {.kind = Field::Kind::Number,
                 .start = position,
                 .length = 0,
                 .integerPositions = static_cast<int>(end - position),
                 .decimals = 0};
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

// An overflowing field grows by up to this many positions and shows the
// number in full; an amount that would need more shows "%" and its plain
// text, so no amount, however large, runs on across the screen.
constexpr std::size_t MostExtraPositions = 4;

std::string NumberField(const DecimalDigits& number, const Field& field) {
    // Fixed-point split of the digits, rounded to the field's decimals.
    const auto [whole, fraction] = RoundedToDecimals(number, field.decimals);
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

// What an item may add to its field's width at most: the "%" forms.
constexpr std::size_t MostBeyondField = 32;

char* PutTextField(char* at, std::string_view text, const Field& field) {
    const std::size_t shown = std::min(text.size(), field.length);
    std::memcpy(at, text.data(), shown);
    std::memset(at + shown, ' ', field.length - shown);
    return at + field.length;
}

// An amount in whole cents, below 10^13 in magnitude, in a field of two
// decimals: the value is within far less than half a cent of those cents,
// both as a double and taken to 16 digits, so the field shows the cents.
// Nothing, nothing written, for any other amount or field.
char* PutCentsField(char* at, double value, const Field& field) {
    constexpr double CentsLimit = 1e15;
    if (field.decimals != 2 || (value == 0 && std::signbit(value))) return nullptr;
    const double scaled = value * 100;
    if (!(scaled > -CentsLimit && scaled < CentsLimit)) return nullptr;
    const auto cents = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (static_cast<double>(cents) / 100 != value) return nullptr;
    unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char text[24];
    char* first = std::end(text);
    for (int digit = 0; digit < 2; ++digit, magnitude /= 10) *--first = static_cast<char>('0' + magnitude % 10);
    *--first = '.';
    do {  // a "0" before the point below 1
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0) *--first = '-';
    const auto length = static_cast<std::size_t>(std::end(text) - first);
    // The integer part, sign included, beyond its positions is the "%" form.
    if (length - 3 > static_cast<std::size_t>(field.integerPositions)) return nullptr;
    std::memset(at, ' ', field.length - length);
    std::memcpy(at + field.length - length, first, length);
    return at + field.length;
}

// Writes the item at `at`, which has room for the field and MostBeyondField.
char* PutItemInField(char* at, const TemplateItem& item, const Field& field) {
    if (const auto* text = std::get_if<Cp437View>(&item)) return PutTextField(at, text->bytes(), field);
    if (const auto* real = std::get_if<double>(&item); real && field.kind == Field::Kind::Number)
        if (char* end = PutCentsField(at, *real, field)) return end;
    const std::string laidOut = ItemInField(item, field);
    return std::copy(laidOut.begin(), laidOut.end(), at);
}

}  // namespace

TemplateLayout::TemplateLayout(Cp437View pattern) : pattern_(pattern.bytes()) {
    // The fields as a scan from the start finds them: a field's characters
    // are never looked at again for the start of another.
    std::size_t literalStart = 0;
    std::size_t position = 0;
    Field field;
    while (position < pattern_.size()) {
        if (!FieldAt(pattern_, position, field)) {
            ++position;
            continue;
        }
        pieces_.push_back({.literalStart = literalStart, .literalLength = position - literalStart, .field = field});
        position = field.start + field.length;
        literalStart = position;
    }
    trailingStart_ = literalStart;
}

void TemplateLayout::append(std::string& out, std::span<const TemplateItem> items) const {
    const std::string_view pattern(pattern_);
    // Without a field the pattern is copied once, whatever the items.
    if (pieces_.empty()) {
        out += pattern;
        return;
    }
    // Room for the pattern as often as the items go round it, and for each
    // item beyond its field; cut to what was written at the end.
    const std::size_t start = out.size();
    const std::size_t rounds = 1 + (items.empty() ? 0 : (items.size() - 1) / pieces_.size());
    out.resize(start + pattern.size() * rounds + MostBeyondField * items.size());
    char* at = out.data() + start;
    const auto literal = [&at, pattern](std::size_t from, std::size_t length) {
        std::memcpy(at, pattern.data() + from, length);
        at += length;
    };
    std::size_t next = 0;
    for (const TemplateItem& item : items) {
        if (next == pieces_.size()) {
            // More items than fields: the template is used again from its start.
            literal(trailingStart_, pattern.size() - trailingStart_);
            next = 0;
        }
        const Piece& piece = pieces_[next++];
        literal(piece.literalStart, piece.literalLength);
        at = PutItemInField(at, item, piece.field);
    }
    // The characters after the last item, up to the next field.
    if (next == pieces_.size())
        literal(trailingStart_, pattern.size() - trailingStart_);
    else
        literal(pieces_[next].literalStart, pieces_[next].literalLength);
    out.resize(static_cast<std::size_t>(at - out.data()));
}

Cp437Text FormatTemplate(Cp437View pattern, std::span<const TemplateItem> items) {
    std::string out;
    TemplateLayout(pattern).append(out, items);
    return Cp437Text::Bytes(std::move(out));
}

}  // namespace tax1989
