// Key presses as the program sees them, and the key-code table.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataItems.h"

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

// Scan codes of the extended keys the program and its terminal know.
namespace ScanCode {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81;
inline constexpr int Insert = 82, Delete = 83;
}  // namespace ScanCode

// The code of the first character, or of the second when the first is 0.
std::int16_t keyCode(const KeyText& key);

// Entries 1 to 19 (entry 0 unused): Right, Left, Down, Up, Enter, Esc, F1,
// '.', '-', then the digits '0' to '9'.
using KeyCodes = std::array<std::int16_t, 20>;

namespace KeyEntry {
inline constexpr int Right = 1, Left = 2, Down = 3, Up = 4, Enter = 5, Esc = 6, F1 = 7, Point = 8, Minus = 9,
                     Digit0 = 10, Digit9 = 19;
}

// Reads entries 1 to 7 from the item list and sets the rest itself.
void LoadKeyCodes(DataItemReader& reader, KeyCodes& keyCodes);

// The first of the entries, in their order, whose code is the key's, or 0.
int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key, std::initializer_list<int> entries);
// The first entry of the whole table whose code is the key's, or 0.
int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key);

}  // namespace tax1989
