// Messages on standard error: one escaping rule for every name and argument they carry.
#include "app/Messages.h"

#include <unistd.h>

#include <cstdint>

#include "system/WriteFully.h"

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

// The length of the valid UTF-8 character at the start of the text (no
// overlong form, no surrogate, nothing above U+10FFFF), with its value; 0
// when the first byte does not begin one.
std::size_t Utf8Character(std::string_view text, std::uint32_t& character) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(0);
    std::size_t length;
    std::uint32_t least;
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2, least = 0x80, character = first & 0x1fu;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3, least = 0x800, character = first & 0x0fu;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4, least = 0x10000, character = first & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xc0) != 0x80) return 0;
        character = (character << 6) | (byte(at) & 0x3fu);
    }
    if (character < least || character > 0x10ffff || (character >= 0xd800 && character <= 0xdfff)) return 0;
    return length;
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
        std::uint32_t character = 0;
        const std::size_t length = Utf8Character(text, character);
        if (length == 0) {
            AppendByteEscape(out, first);
            text.remove_prefix(1);
        } else {
            if (ActsOnText(character)) {
                AppendCharacterEscape(out, character);
            } else {
                out += text.substr(0, length);
            }
            text.remove_prefix(length);
        }
    }
    return out;
}

std::string MessageLine(std::string_view message) { return "tax1989: " + EscapedForMessage(message) + "\n"; }

void ReportOnStandardError(std::string_view message) { WriteFully(STDERR_FILENO, MessageLine(message)); }

}  // namespace tax1989
