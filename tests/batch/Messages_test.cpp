// Messages on standard error: the one escaping rule, byte by byte.
#include "batch/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace tax1989 {
namespace {

TEST(EscapedForMessage, ControlsAndBytesThatAreNotUtf8BecomeEscapesAndTextStays) {
    struct Case {
        const char* name;
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain text", "SMITH.TAX: no such file", "SMITH.TAX: no such file"},
        {"UTF-8 letters and symbols", "M\u00fcller \u00c4rger \u20ac \u65e5\u672c \U0001F600",
         "M\u00fcller \u00c4rger \u20ac \u65e5\u672c \U0001F600"},
        {"a backslash doubled", "A:\\TAX\\SMITH", "A:\\\\TAX\\\\SMITH"},
        {"tab, newline, carriage return", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"title, clear, colour", "\x1b]0;PWNED\a\x1b[2J\x1b[31mX", "\\x1b]0;PWNED\\x07\\x1b[2J\\x1b[31mX"},
        {"NUL and the other C0 bytes", std::string("\0\x01\x1f", 3), "\\x00\\x01\\x1f"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"a C1 byte alone",
         "\x9b"
         "31m",
         "\\x9b31m"},
        {"a C1 character in UTF-8",
         "\xc2\x9b"
         "31m\xc2\x85",
         "\\u009b31m\\u0085"},
        {"the first character after C1 stays", "\xc2\xa0", "\xc2\xa0"},
        {"direction and line separators",
         "\xe2\x80\xae"
         "evil\xe2\x80\xa8\xe2\x81\xa6\xd8\x9c",
         "\\u202eevil\\u2028\\u2066\\u061c"},
        {"bytes that begin nothing", "\xff\xfe\x80", "\\xff\\xfe\\x80"},
        {"a character cut short", "ab\xc3", "ab\\xc3"},
        {"a character cut short before text",
         "\xe2\x82"
         "x",
         "\\xe2\\x82x"},
        {"an overlong form", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapedForMessage(c.text), c.escaped);
    }
}

TEST(MessageLine, IsOneLineNamedForTheProgram) {
    EXPECT_EQ(MessageLine("unknown option: --a\nb"), "tax1989: unknown option: --a\\nb\n");
}

}  // namespace
}  // namespace tax1989
