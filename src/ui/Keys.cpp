// Key codes and the key-code table.
#include "ui/Keys.h"

#include "model/CodePage437.h"

namespace tax1989 {

KeyText CharacterKey(char32_t codePoint) {
    if (codePoint < 0x80) return OrdinaryKey(static_cast<char>(codePoint));
    const auto byte = CodePage437Byte(codePoint);
    // The glyph's byte leads and the UTF-8 follows, so é becomes 82 C3 A9 in hex: keyCode reads
    // the first byte, TypedText the rest.
    return OrdinaryKey(byte ? static_cast<char>(*byte) : '?') + Utf8Text(codePoint);
}

std::vector<KeyText> KeysOfText(std::string_view utf8) {
    std::vector<KeyText> keys;
    while (!utf8.empty()) {
        const Utf8Character character = FirstUtf8Character(utf8);
        if (character.valid) keys.push_back(CharacterKey(character.codePoint));
        // Invalid bytes are stepped over too; the loop ends only because each length is at least
        // 1.
        utf8.remove_prefix(character.length);
    }
    return keys;
}

std::string TypedText(const KeyText& key) {
    // For ordinary keys only: an extended key would yield its scan code as text.
    if (key.size() > 1) return key.substr(1);
    if (key.empty() || static_cast<unsigned char>(key[0]) < 0x80) return key;
    return std::string(CodePage437Glyph(static_cast<std::uint8_t>(key[0])));
}

KeyText MouseClickKey(int row, int column) {
    KeyText key = ExtendedKey(MouseClickCode);
    key += static_cast<char>(row);
    key += static_cast<char>(column);
    return key;
}

std::optional<MouseClick> MouseClickOf(const KeyText& key) {
    // The cast matters where char is signed: 0xFA would otherwise compare as -6 and no click would
    // match.
    if (key.size() != 4 || key[0] != '\0' || static_cast<unsigned char>(key[1]) != MouseClickCode) return std::nullopt;
    return MouseClick{.row = static_cast<unsigned char>(key[2]), .column = static_cast<unsigned char>(key[3])};
}

std::int16_t keyCode(const KeyText& key) {
    if (key.empty()) return 0;
    const auto first = static_cast<unsigned char>(key[0]);
    // A click on row 6, column 10 is 00 FA 06 0A and gives 250; a lone 0 falls through and gives
    // 0.
    if (first == 0 && key.size() > 1) return static_cast<unsigned char>(key[1]);
    return first;
}

int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key, std::initializer_list<int> entries) {
    const std::int16_t code = keyCode(key);
    for (int entry : entries)
        if (CodeOf(keyCodes, entry) == code) return entry;
    return 0;
}

int FindKeyEntry(const KeyCodes& keyCodes, const KeyText& key) {
    const std::int16_t code = keyCode(key);
    // FormEditor takes entries it has no case for as digits, so one added within this range needs
    // a case there.
    for (int entry = KeyEntry::Right; entry <= KeyEntry::Digit9; ++entry)
        if (CodeOf(keyCodes, entry) == code) return entry;
    return 0;
}

}  // namespace tax1989
