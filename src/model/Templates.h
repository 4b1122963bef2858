// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/CodePage437.h"

namespace tax1989 {

// One item of a template: a code page 437 text, or a 64-bit or 16-bit
// number. An ASCII literal is a text item as it stands, checked as
// Cp437View::Ascii checks (not at compile time: beside run-time numbers in
// one list, some compilers build a consteval item wrongly).
struct TemplateItem : std::variant<Cp437View, double, std::int16_t> {
    using variant::variant;
    template <std::size_t N>
    constexpr TemplateItem(const char (&ascii)[N]) : variant(Cp437View::Ascii(std::string_view(ascii, N - 1))) {}
};

// The items laid out through the template: number fields ("######.##"),
// text fields ("\  \"), other characters copied, the characters after the
// last item copied up to the next field, and the "%" overflow form.
Cp437Text FormatTemplate(Cp437View pattern, std::span<const TemplateItem> items);
inline Cp437Text FormatTemplate(Cp437View pattern, std::initializer_list<TemplateItem> items) {
    return FormatTemplate(pattern, std::span<const TemplateItem>(items.begin(), items.size()));
}

// A field of a template: its place and shape.
struct TemplateField {
    enum class Kind { Number, Text } kind = Kind::Text;
    std::size_t start = 0;
    std::size_t length = 0;
    int integerPositions = 0;
    int decimals = 0;
};

// A template read once, for one that lays out many lines: append() gives
// what FormatTemplate gives for the same pattern and items.
class TemplateLayout {
public:
    explicit TemplateLayout(Cp437View pattern);
    // Appends the line as code page 437 bytes.
    void append(std::string& out, std::span<const TemplateItem> items) const;
    void append(std::string& out, std::initializer_list<TemplateItem> items) const {
        append(out, std::span<const TemplateItem>(items.begin(), items.size()));
    }

private:
    // A field with the literal characters before it.
    struct Piece {
        std::size_t literalStart = 0;
        std::size_t literalLength = 0;
        TemplateField field;
    };
    std::string pattern_;
    std::vector<Piece> pieces_;
    std::size_t trailingStart_ = 0;  // the characters after the last field
};

}  // namespace tax1989
