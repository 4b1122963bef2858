// ASCII letters without their case: menu keys, the yes answer and return-file names.
#pragma once

#include <algorithm>
#include <string_view>

namespace tax1989 {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII letters compared without their case; every other byte as itself, so
// that texts in UTF-8 match only byte for byte beyond ASCII.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
constexpr bool StartsIgnoringCase(std::string_view text, std::string_view beginning) {
    return text.size() >= beginning.size() && SameIgnoringCase(text.substr(0, beginning.size()), beginning);
}

}  // namespace tax1989
