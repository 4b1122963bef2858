// JSON strings of UTF-8 text: what is escaped, what stands, what is replaced.
#include <gtest/gtest.h>

#include <string>

#include "model/JsonText.h"

namespace tax1989 {
namespace {

struct JsonCase {
    const char* name;
    std::string text;
    const char* expected;
};

TEST(JsonString, EscapesOnlyWhatJsonNeedsAndReplacesBrokenUtf8) {
    const JsonCase cases[] = {
        {"plain ASCII", "SMITH.TAX", R"("SMITH.TAX")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"a name beyond ASCII stands as UTF-8", "caf\xc3\xa9.TAX", "\"caf\xc3\xa9.TAX\""},
        {"controls by their short or long escape", "\t\n\x1b\x7f", R"("\t\n\u001b\u007f")"},
        {"a C1 control escaped", "\xc2\x9b", R"("\u009b")"},
        {"a Latin-1 byte is no UTF-8", "M\xfcller", R"("M\ufffdller")"},
        {"a cut character", "\xe2\x82", R"("\ufffd\ufffd")"},
        {"empty", "", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace tax1989
