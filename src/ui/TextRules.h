// How numbers, texts and templates are written: shared by the screen and the printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tax1989 {

// The text of a number written without a template: a sign position (blank or
// "-"), then at most 16 significant digits in fixed form, or exponent form
// with the letter "D" ("1D+16"). The value is rounded from its exact decimal
// expansion, half up at the 17th digit, independent of any locale.
std::string PlainNumberText(double value);
std::string PlainNumberText(std::int16_t value);

// A decimal number read from the start of a text: an optional sign, digits
// with an optional point, and an optional exponent (E, D, e or d, an
// optional sign, digits). Reading stops at the first character that cannot
// continue it; a text that does not begin with a number reads as 0.
struct DecimalNumber {
    double value = 0;        // never a negative zero; too small for an amount reads as 0
    std::size_t length = 0;  // the characters that belong to the number
    bool tooLarge = false;   // beyond the largest amount; value is then 0
};
DecimalNumber ReadDecimalNumber(std::string_view text);

// One item of a template: a text, or a 64-bit or 16-bit number.
using TemplateItem = std::variant<std::string_view, double, std::int16_t>;

// The items laid out through the template: number fields ("######.##"),
// text fields ("\  \"), other characters copied, the characters after the
// last item copied up to the next field, and the "%" overflow form.
std::string FormatTemplate(std::string_view pattern, std::span<const TemplateItem> items);
inline std::string FormatTemplate(std::string_view pattern, std::initializer_list<TemplateItem> items) {
    return FormatTemplate(pattern, std::span<const TemplateItem>(items.begin(), items.size()));
}

// The item rules common to the screen and the printer: the room check before
// a plain item, the blank after a number, tabbing, line ends on request.
class ItemWriter {
public:
    virtual ~ItemWriter() = default;

    void writeText(std::string_view text, bool lineEnd);
    void writeNumber(double value, bool lineEnd);
    void writeNumber(std::int16_t value, bool lineEnd);
    void writeFormatted(std::string_view pattern, std::span<const TemplateItem> items, bool lineEnd);
    void writeFormatted(std::string_view pattern, std::initializer_list<TemplateItem> items, bool lineEnd) {
        writeFormatted(pattern, std::span<const TemplateItem>(items.begin(), items.size()), lineEnd);
    }
    // Blanks until the given column; a line end first when already past it.
    void tabTo(int column);

protected:
    virtual void putCharacter(unsigned char character) = 0;
    virtual void lineEnd() = 0;
    // The column (1..81) the next character goes to; 81 once column 80 is
    // written and the wrap is still pending.
    virtual int column() const = 0;

private:
    void writeItem(std::string_view text);
};

}  // namespace tax1989
