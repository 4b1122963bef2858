// Messages on standard error: one escaping rule for every name and argument they carry.
#include "batch/Messages.h"

#include <algorithm>
#include <cstdint>

#include "model/CodePage437.h"
#include "system/StandardStreams.h"

namespace tax1989 {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xf];
}

void AppendCharacterEscape(std::string& out, std::uint32_t character) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HexDigits[(character >> shift) & 0xf];
}

// A character that a terminal acts on, or that reorders or breaks the text
// around it, though it is valid UTF-8.
bool ActsOnText(std::uint32_t character) {
    return (character >= 0x80 && character <= 0x9f) || character == 0x61c || character == 0x200e ||
           character == 0x200f || character == 0x2028 || character == 0x2029 ||
           (character >= 0x202a && character <= 0x202e) || (character >= 0x2066 && character <= 0x2069);
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front());
        if (first >= 0x20 && first < 0x7f) {
            if (first == '\\') out += '\\';
            out += static_cast<char>(first);
            text.remove_prefix(1);
            continue;
        }
        if (first < 0x80) {
            if (first == '\t') {
                out += "\\t";
            } else if (first == '\n') {
                out += "\\n";
            } else if (first == '\r') {
                out += "\\r";
            } else {
                AppendByteEscape(out, first);
            }
            text.remove_prefix(1);
            continue;
        }
        const Utf8Character character = FirstUtf8Character(text);
        if (!character.valid) {
            AppendByteEscape(out, first);
            text.remove_prefix(1);
        } else {
            if (ActsOnText(character.codePoint)) {
                AppendCharacterEscape(out, character.codePoint);
            } else {
                out += text.substr(0, character.length);
            }
            text.remove_prefix(character.length);
        }
    }
    return out;
}

std::string QuotedCell(std::string_view text) {
    constexpr std::size_t LongestQuotedCell = 40;
    std::size_t cut = std::min(text.size(), LongestQuotedCell);
    const auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80; };
    while (cut > 0 && cut < text.size() && continues(cut)) --cut;
    std::string quoted = "\"" + std::string(text.substr(0, cut));
    if (cut < text.size()) quoted += "...";
    return quoted + "\"";
}

std::string MessageLine(std::string_view message) { return "tax1989: " + EscapedForMessage(message) + "\n"; }

void ReportOnStandardError(std::string_view message) { WriteStandardError(MessageLine(message)); }

}  // namespace tax1989
