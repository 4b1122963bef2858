// Template fields: numbers and texts laid out through "######.##" and "\\  \\" patterns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

}  // namespace tax1989
