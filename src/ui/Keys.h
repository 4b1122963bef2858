// Key presses as the program sees them, and the search of the key-code table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/KeyCodes.h"

namespace tax1989 {

// One key press: one character for an ordinary key, or a character 0
// followed by the scan code for an extended key. A character typed beyond
// ASCII is its code page 437 byte ('?' where the code page has none)
// followed by the character in UTF-8, so that an answer line keeps what was
// typed while the screen shows the byte. A click is an extended key of its
// own (MouseClickKey below).
using KeyText = std::string;

inline KeyText OrdinaryKey(char character) { return KeyText(1, character); }
inline KeyText ExtendedKey(int scanCode) {
    KeyText key(2, '\0');
    key[1] = static_cast<char>(scanCode);
    return key;
}
// The key of a typed character: ASCII as itself, any other as above.
KeyText CharacterKey(char32_t codePoint);
// The keys of a UTF-8 text, one per character; bytes that are not valid
// UTF-8 type nothing.
std::vector<KeyText> KeysOfText(std::string_view utf8);
// What an ordinary key adds to an answer line, in UTF-8: the text it
// carries, or the glyph of its one character.
std::string TypedText(const KeyText& key);

// A left click on a cell of the page, row 1..25 and column 1..80: a 0, the
// code below (which no key has), then the row and the column as bytes.
// Screens that do not look for clicks ignore it as any extended key.
inline constexpr int MouseClickCode = 0xFA;
struct MouseClick {
    int row = 1;
    int column = 1;
};
KeyText MouseClickKey(int row, int column);
// The click a key carries, or nothing for any other key.
std::optional<MouseClick> MouseClickOf(const KeyText& key);

// Ctrl+C, which the terminal delivers as a key of its own.
inline constexpr char CtrlC = '\x03';

// The code of the first character, or of the second when the first is 0.
std::int16_t keyCode(const KeyText& key);

// The first of the entries, in their order, whose code is the key's, or 0.
int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key, std::initializer_list<int> entries);
// The first entry of the whole table whose code is the key's, or 0.
int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key);

}  // namespace tax1989
