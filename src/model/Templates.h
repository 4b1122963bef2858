// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tax1989 {

// One item of a template: a text, or a 64-bit or 16-bit number.
using TemplateItem = std::variant<std::string_view, double, std::int16_t>;

// The items laid out through the template: number fields ("######.##"),
// text fields ("\  \"), other characters copied, the characters after the
// last item copied up to the next field, and the "%" overflow form.
std::string FormatTemplate(std::string_view pattern, std::span<const TemplateItem> items);
inline std::string FormatTemplate(std::string_view pattern, std::initializer_list<TemplateItem> items) {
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
    explicit TemplateLayout(std::string_view pattern);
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
