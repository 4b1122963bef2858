// The key-code table: which key code stands for which key the screens handle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tax1989 {

// Scan codes of the extended keys the program and its terminal know.
namespace ScanCode {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81;
inline constexpr int Insert = 82, Delete = 83;
}  // namespace ScanCode

// Entries 1 to 19, in the order they are searched.
namespace KeyEntry {
inline constexpr int Right = 1, Left = 2, Down = 3, Up = 4, Enter = 5, Esc = 6, F1 = 7, Point = 8, Minus = 9,
                     Digit0 = 10, Digit9 = 19;
}

// One entry and the code it takes: the scan code of an extended key or the
// character code of an ordinary one. The table does not tell them apart.
struct KeyCodeEntry {
    int entry;
    std::int16_t code;
};

using KeyCodes = std::array<KeyCodeEntry, KeyEntry::Digit9>;

inline constexpr KeyCodes KeyCodeTable{{
    {.entry = KeyEntry::Right, .code = ScanCode::Right},
    {.entry = KeyEntry::Left, .code = ScanCode::Left},
    {.entry = KeyEntry::Down, .code = ScanCode::Down},
    {.entry = KeyEntry::Up, .code = ScanCode::Up},
    {.entry = KeyEntry::Enter, .code = '\r'},
    {.entry = KeyEntry::Esc, .code = '\x1b'},
    {.entry = KeyEntry::F1, .code = ScanCode::F1},
    {.entry = KeyEntry::Point, .code = '.'},
    {.entry = KeyEntry::Minus, .code = '-'},
    {.entry = KeyEntry::Digit0, .code = '0'},
    {.entry = KeyEntry::Digit0 + 1, .code = '1'},
    {.entry = KeyEntry::Digit0 + 2, .code = '2'},
    {.entry = KeyEntry::Digit0 + 3, .code = '3'},
    {.entry = KeyEntry::Digit0 + 4, .code = '4'},
    {.entry = KeyEntry::Digit0 + 5, .code = '5'},
    {.entry = KeyEntry::Digit0 + 6, .code = '6'},
    {.entry = KeyEntry::Digit0 + 7, .code = '7'},
    {.entry = KeyEntry::Digit0 + 8, .code = '8'},
    {.entry = KeyEntry::Digit9, .code = '9'},
}};

// The code of an entry.
constexpr std::int16_t CodeOf(const KeyCodes& keyCodes, int entry) {
    return keyCodes[static_cast<std::size_t>(entry - KeyEntry::Right)].code;
}

namespace KeyCodeChecks {
constexpr bool EntriesInOrder() {
    for (std::size_t k = 0; k < KeyCodeTable.size(); ++k)
        if (KeyCodeTable[k].entry != KeyEntry::Right + static_cast<int>(k)) return false;
    return true;
}
}  // namespace KeyCodeChecks
static_assert(KeyCodeChecks::EntriesInOrder());

}  // namespace tax1989
