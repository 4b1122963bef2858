// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

}  // namespace tax1989
