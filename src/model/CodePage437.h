// Code page 437: the glyph each screen byte shows, the byte a typed character stands for, and UTF-8 texts in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A UTF-8 text (a file name) as the screen and the printer show it: each
// character as its CodePage437Byte, '?' for a character the code page lacks
// and for each byte that is not valid UTF-8.
std::string CodePage437Text(std::string_view utf8);

}  // namespace tax1989
