// The escape sequences the frame encoder sends, built on the stack.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace tax1989 {

constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view EraseToLineEnd = "\x1b[K";
constexpr std::string_view EraseBelow = "\x1b[J";
constexpr std::string_view EraseScreen = "\x1b[2J";
constexpr std::string_view ResetAttributes = "\x1b[0m";

// A short byte sequence built on the stack: a cursor move or an SGR.
struct EscapeSequence {
    std::array<char, 48> bytes{};
    std::size_t size = 0;

    EscapeSequence& add(char c) {
        bytes[size++] = c;
        return *this;
    }
    EscapeSequence& add(std::string_view text) {
        for (char c : text) add(c);
        return *this;
    }
    EscapeSequence& number(int value) {
        const auto result = std::to_chars(bytes.data() + size, bytes.data() + bytes.size(), value);
        size = static_cast<std::size_t>(result.ptr - bytes.data());
        return *this;
    }
    // CSI n final, with n left out when it is 1.
    EscapeSequence& control(int count, char final) {
        add("\x1b[");
        if (count != 1) number(count);
        return add(final);
    }
    std::string_view view() const { return {bytes.data(), size}; }
};

inline int DigitCount(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

// CSI n final, with n left out when it is 1.
inline int ControlSize(int count) { return 3 + (count == 1 ? 0 : DigitCount(count)); }

}  // namespace tax1989
