// Code page 437: the glyph each screen byte shows, and the byte a typed character stands for.
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace tax1989
