// Key codes and the key-code table.
#include "ui/Keys.h"

namespace tax1989 {

std::int16_t keyCode(const KeyText& key) {
    if (key.empty()) return 0;
    const auto first = static_cast<unsigned char>(key[0]);
    if (first == 0 && key.size() > 1) return static_cast<unsigned char>(key[1]);
    return first;
}

void LoadKeyCodes(DataItemReader& reader, KeyCodes& keyCodes) {
    keyCodes = {};
    for (int entry = 1; entry <= 7; ++entry) keyCodes[static_cast<std::size_t>(entry)] = reader.nextInteger();
    keyCodes[KeyEntry::Minus] = '-';
    for (int entry = KeyEntry::Digit0; entry <= KeyEntry::Digit9; ++entry)
        keyCodes[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>('0' + entry - KeyEntry::Digit0);
    keyCodes[KeyEntry::Point] = '.';
}

int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key, std::initializer_list<int> entries) {
    const std::int16_t code = keyCode(key);
    for (int entry : entries)
        if (keyCodes[static_cast<std::size_t>(entry)] == code) return entry;
    return 0;
}

int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key) {
    const std::int16_t code = keyCode(key);
    for (int entry = KeyEntry::Right; entry <= KeyEntry::Digit9; ++entry)
        if (keyCodes[static_cast<std::size_t>(entry)] == code) return entry;
    return 0;
}

}  // namespace tax1989
