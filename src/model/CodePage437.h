// Code page 437: the glyph of each screen byte, the byte of a typed character, and its texts apart from UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/Invariant.h"

namespace tax1989 {

// The Unicode code point of the glyph the old display shows for the byte:
// bytes 1 to 31 and 127 as their pictures (smiley, arrows, house), 0 as a
// blank, printable ASCII as itself.
char32_t CodePage437CodePoint(std::uint8_t byte);

// The same glyph as UTF-8: one to three bytes, never a control character.
std::string_view CodePage437Glyph(std::uint8_t byte);

// The byte for a character typed in Unicode: printable ASCII as itself, the
// letters, signs and box pieces of bytes 128 to 255 as their byte (é gives
// 130). The pictures of bytes 0 to 31 and 127 give nothing, so a pasted
// arrow glyph can never act as Esc or Enter.
std::optional<std::uint8_t> CodePage437Byte(char32_t codePoint);

// One character at the start of a UTF-8 text; a byte that does not start a
// valid character (cut short, overlong, a surrogate, beyond U+10FFFF) is
// taken alone and marked invalid.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};
Utf8Character FirstUtf8Character(std::string_view text);

// The character in UTF-8, one to four bytes.
std::string Utf8Text(char32_t codePoint);

// Whether every byte is ASCII, which is the same text in code page 437 and
// in UTF-8.
constexpr bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

class Cp437Text;

// A text in code page 437, one byte a character, as the screen's cells and
// the printer hold it; never UTF-8, which stays std::string. A compile-time
// ASCII text (a literal, a constexpr string_view) converts implicitly and
// anything beyond ASCII in it fails to compile; any other text crosses by
// ToCp437, Ascii or Bytes, each named where it is used.
class Cp437View {
public:
    constexpr Cp437View() = default;
    template <std::size_t N>
    consteval Cp437View(const char (&ascii)[N]) : Cp437View(std::string_view(ascii, N - 1)) {}
    consteval Cp437View(std::string_view ascii) : bytes_(ascii) {
        if (!IsAscii(ascii)) throw "a code page 437 literal must be ASCII";
    }
    Cp437View(const Cp437Text& text);

    // An ASCII text known only at run time (a label of the fixed tables, a
    // number's digits): a broken invariant when a byte is not ASCII.
    static constexpr Cp437View Ascii(std::string_view ascii) {
        TAX1989_INVARIANT(IsAscii(ascii));
        return Cp437View(ascii, Unchecked{});
    }
    // Bytes that already are code page 437: a printer's byte stream.
    static constexpr Cp437View Bytes(std::string_view bytes) { return Cp437View(bytes, Unchecked{}); }

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr std::uint8_t operator[](std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }
    constexpr Cp437View substr(std::size_t position, std::size_t count = std::string_view::npos) const {
        return Cp437View(bytes_.substr(position, count), Unchecked{});
    }

    friend constexpr bool operator==(Cp437View a, Cp437View b) { return a.bytes_ == b.bytes_; }

private:
    struct Unchecked {};
    constexpr Cp437View(std::string_view bytes, Unchecked) : bytes_(bytes) {}

    std::string_view bytes_;
};

// An owned code page 437 text.
class Cp437Text {
public:
    Cp437Text() = default;
    explicit Cp437Text(Cp437View text) : bytes_(text.bytes()) {}
    // Bytes that already are code page 437, as Cp437View::Bytes.
    static Cp437Text Bytes(std::string bytes) {
        Cp437Text text;
        text.bytes_ = std::move(bytes);
        return text;
    }

    std::string_view bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::uint8_t operator[](std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }
    void push_back(std::uint8_t byte) { bytes_.push_back(static_cast<char>(byte)); }
    Cp437Text& operator+=(Cp437View text) {
        bytes_ += text.bytes();
        return *this;
    }

    friend bool operator==(const Cp437Text& a, const Cp437Text& b) = default;

private:
    std::string bytes_;
};

inline Cp437View::Cp437View(const Cp437Text& text) : bytes_(text.bytes()) {}

// A UTF-8 text (a file name) as the screen and the printer show it: each
// character as its CodePage437Byte, '?' for a character the code page lacks
// and for each byte that is not valid UTF-8.
Cp437Text ToCp437(std::string_view utf8);

// The text in UTF-8: each byte as its CodePage437Glyph.
std::string ToUtf8(Cp437View text);

// A printout as a terminal shows it: each byte as its CodePage437Glyph in
// UTF-8, but CR, LF, FF and TAB, which stay as they are. Nothing in it is a
// control of the terminal but those four: the bytes 128 to 159, which a
// terminal may take for 8-bit controls, are the code page's letters.
std::string PrintoutForTerminal(Cp437View printout);

}  // namespace tax1989
