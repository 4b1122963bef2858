// JSON strings of UTF-8 text, for every command and explanation that writes JSON.
#include "model/JsonText.h"

#include <cstdint>
#include <cstdio>

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

void AppendJsonEscape(std::string& json, std::uint32_t character) {
    switch (character) {
    case '\b': json += "\\b"; return;
    case '\f': json += "\\f"; return;
    case '\n': json += "\\n"; return;
    case '\r': json += "\\r"; return;
    case '\t': json += "\\t"; return;
    default: break;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
    json += escape;
}

}  // namespace

std::string JsonString(std::string_view text) {
    constexpr std::uint32_t LastControl = 0x9f;
    std::string json = "\"";
    json.reserve(text.size() + 2);
    while (!text.empty()) {
        const char first = text.front();
        const auto byte = static_cast<unsigned char>(first);
        if (byte < 0x80) {
            if (first == '"' || first == '\\') {
                json += '\\';
                json += first;
            } else if (byte < 0x20 || byte == 0x7f) {
                AppendJsonEscape(json, byte);
            } else {
                json += first;
            }
            text.remove_prefix(1);
            continue;
        }
        const Utf8Character character = FirstUtf8Character(text);
        if (!character.valid)
            json += "\\ufffd";
        else if (character.codePoint <= LastControl)
            AppendJsonEscape(json, character.codePoint);
        else
            json += text.substr(0, character.length);
        text.remove_prefix(character.length);
    }
    return json + "\"";
}

}  // namespace tax1989
