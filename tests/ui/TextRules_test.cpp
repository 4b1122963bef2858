// Plain number text, templates and the item rules, checked against worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/TextRules.h"

namespace tax1989 {
namespace {

// Checks how numbers become plain text, how templates lay items out in fields, and how an item
// writer breaks lines. The first two are called directly with tables of named rows. The writer is
// driven through a subclass that keeps its own column and records characters, line ends and wraps
// in one string, so an expected string shows exactly where a line broke. The rows sit at the edges
// of each rule: the last value that fits beside the first that does not.
struct PlainCase {
    const char* name;
    double value;
    const char* expected;
};

// The first position holds a minus or a blank, and at most sixteen significant digits follow. Ties
// round away from zero: half-to-even would turn 1000000000000000.5 into 1000000000000000, but
// 1000000000000001 is expected. At the small end, 1e-16 needs sixteen decimals and stays fixed,
// while 1.5e-16 would need seventeen and takes the D exponent.
TEST(PlainNumberText, Doubles) {
    const PlainCase cases[] = {
        {"twelve and a half", 12.5, " 12.5"},
        {"negative whole", -3, "-3"},
        {"zero", 0, " 0"},
        {"negative zero is zero", -0.0, " 0"},
        {"below one has no leading zero", 0.25, " .25"},
        {"one half", 0.5, " .5"},
        {"negative below one", -0.05, "-.05"},
        {"sum error removed by 16 digits", 0.1 + 0.2, " .3"},
        {"a third", 1.0 / 3, " .3333333333333333"},
        {"two thirds: the exact 17th digit is 2", 2.0 / 3, " .6666666666666666"},
        {"trailing zeros of a whole number kept", 1500, " 1500"},
        {"sixteen integer digits stay fixed", 1e15, " 1000000000000000"},
        {"seventeen integer digits take the exponent", 1e16, " 1D+16"},
        {"digits beyond sixteen are rounded", 12345678901234567.0, " 1.234567890123457D+16"},
        {"exponent below -16", 1.5e-16, " 1.5D-16"},
        {"exponent -16 stays fixed", 1e-16, " .0000000000000001"},
        {"three-digit exponent", -1e100, "-1D+100"},
        {"exact tie at the 17th digit rounds up", 1000000000000000.5, " 1000000000000001"},
        {"tie rounds up even from an even digit", 1000000000000002.5, " 1000000000000003"},
        {"just above one", 1.0000000000000002, " 1"},
        {"rounding carries into a new digit", 9.99999999999999999, " 10"},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlainNumberText(c.value), c.expected) << "value " << c.value;
    }
}

// The braces keep each argument 16 bits wide instead of letting a bare literal arrive as an int.
// The lowest value is listed because its magnitude, 32768, does not fit in the same type.
TEST(PlainNumberText, SixteenBitIntegers) {
    EXPECT_EQ(PlainNumberText(std::int16_t{0}), " 0");
    EXPECT_EQ(PlainNumberText(std::int16_t{7}), " 7");
    EXPECT_EQ(PlainNumberText(std::int16_t{100}), " 100");
    EXPECT_EQ(PlainNumberText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(PlainNumberText(std::int16_t{32767}), " 32767");
}

struct TemplateCase {
    const char* name;
    const char* pattern;
    std::vector<TemplateItem> items;
    const char* expected;
};

TEST(FormatTemplate, NumberFields) {
    const char* amount = "######.##";
    const TemplateCase cases[] = {
        {"zero", amount, {0.0}, "     0.00"},
        {"one half", amount, {0.5}, "     0.50"},
        {"negative half: the sign takes a position", amount, {-0.5}, "    -0.50"},
        {"decimals padded", amount, {12.5}, "    12.50"},
        {"six integer digits fill it", amount, {999999.99}, "999999.99"},
        {"negative five digits fill it", amount, {-99999.99}, "-99999.99"},
        {"seven digits overflow", amount, {1234567.0}, "%1234567.00"},
        {"negative six digits overflow", amount, {-123456.0}, "%-123456.00"},
        {"rounding up overflows", amount, {999999.995}, "%1000000.00"},
        {"four extra positions still in full", amount, {-999999999.0}, "%-999999999.00"},
        {"ten integer digits in full", amount, {1234567890.0}, "%1234567890.00"},
        {"more than four extra: the plain text", amount, {12345678901.0}, "%12345678901"},
        {"far beyond the field: exponent form", amount, {1e20}, "%1D+20"},
        {"huge negative stays short", amount, {-1.5e300}, "%-1.5D+300"},
        {"double nearest .285 shows .29", amount, {0.285}, "     0.29"},
        {"double below 2.675 shows 2.68", amount, {2.675}, "     2.68"},
        {"sum error", amount, {0.1 + 0.2}, "     0.30"},
        {"small negative keeps its sign", amount, {-0.001}, "    -0.00"},
        {"16-bit item", amount, {std::int16_t{-42}}, "   -42.00"},
        {"three positions: one digit", "###", {std::int16_t{7}}, "  7"},
        {"three positions: full", "###", {std::int16_t{255}}, "255"},
        {"three positions: zero", "###", {0.0}, "  0"},
        {"three positions: half rounds up", "###", {2.5}, "  3"},
        {"three positions: overflow", "###", {std::int16_t{1000}}, "%1000"},
        // The "0" before the point counts as an integer digit, so beside a
        // sign it needs two positions.
        {"the zero beside the sign overflows one position", "#.##", {-0.5}, "%-0.50"},
        {"the zero fills one position", "#.##", {0.5}, "0.50"},
        {"overflow moves the rest right", "######.## END", {1234567.0}, "%1234567.00 END"},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatTemplate(c.pattern, c.items), c.expected) << "pattern \"" << c.pattern << "\"";
    }
}

// Both backslashes count towards a text field's width, and text too long is cut without the % that
// numbers get. After the last item the literals run on up to the next field: "XY" padded to four,
// then " A ", and nothing from ### onwards.
TEST(FormatTemplate, TextFieldsAndLiterals) {
    const TemplateCase cases[] = {
        {"text cut to the field", "\\  \\", {"ABCDEF"}, "ABCD"},
        {"text padded", "\\  \\", {"AB"}, "AB  "},
        {"two backslashes make a field of two", "\\\\", {"XYZ"}, "XY"},
        {"form line",
         "\\  \\ \\                 \\ ######.##",
         {"  1A", "WAGES, SALARIES, TIPS, ETC.", 1234.5},
         "  1A WAGES, SALARIES, TI   1234.50"},
        {"closing literals after the last item",
         "                   *  \\                       \\ *",
         {"FORM 1040"},
         "                   *  FORM 1040                 *"},
        {"closing literals stop at the next field", "\\  \\ A ### B", {"XY"}, "XY   A "},
        {"a backslash not closing a field is literal", "A\\ B\\  \\", {"XY"}, "A\\ BXY  "},
        {"more items than fields reuse the template", "### ", {std::int16_t{1}, std::int16_t{2}}, "  1   2 "},
        {"no items: literals up to the first field", "TOTAL ###", {}, "TOTAL "},
        {"variable list line",
         "###  \\  \\   \\                   \\",
         {std::int16_t{38}, "  38", "TAX"},
         " 38    38   TAX                  "},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatTemplate(c.pattern, c.items), c.expected) << "pattern \"" << c.pattern << "\"";
    }
}

// Records what an item writer sends: characters, "\n" for a line end, and
// "~" where a character written past column 80 wrapped.
class RecordingWriter : public ItemWriter {
public:
    // A start at 81 stands for a full line whose wrap is still pending.
    explicit RecordingWriter(int startColumn = 1) : column_(startColumn) {}
    std::string out;

protected:
    // The wrap waits for the next character. After the 80th the column is 81, and only a further
    // character adds "~" and starts again at 1, so 85 characters give 80, "~" and 5.
    void putCharacter(unsigned char character) override {
        if (column_ > 80) {
            out += '~';
            column_ = 1;
        }
        out += static_cast<char>(character);
        ++column_;
    }
    // Ending the line at column 81 also drops the pending wrap, so no "~" is recorded.
    void lineEnd() override {
        out += '\n';
        column_ = 1;
    }
    // Gives 81 while a wrap is pending, which leaves no columns free for the room check.
    int column() const override { return column_; }

private:
    int column_;
};

// From column 75 six columns are left, so six characters fit and seven bring a line end first. A
// number's trailing blank counts too: " 12.5 " needs six columns and column 76 leaves five.
// Formatted text skips the check and wraps in mid-number.
TEST(ItemWriter, RoomCheckBeforePlainItems) {
    struct Case {
        const char* name;
        int column;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*write)(ItemWriter&);
        std::string expected;
    };
    const Case cases[] = {
        {"fits exactly in the columns left", 75, [](ItemWriter& w) { w.writeText("ABCDEF", false); }, "ABCDEF"},
        {"one too long: line end first", 75, [](ItemWriter& w) { w.writeText("ABCDEFG", false); }, "\nABCDEFG"},
        {"column 1 never checks", 1, [](ItemWriter& w) { w.writeText(std::string(85, 'x'), false); },
         std::string(80, 'x') + "~xxxxx"},
        {"pending wrap leaves no room", 81, [](ItemWriter& w) { w.writeText("A", false); }, "\nA"},
        {"empty text needs no room", 81, [](ItemWriter& w) { w.writeText("", true); }, "\n"},
        {"number with its blank", 76, [](ItemWriter& w) { w.writeNumber(12.5, false); }, "\n 12.5 "},
        {"number that fits", 75, [](ItemWriter& w) { w.writeNumber(std::int16_t{-3}, true); }, "-3 \n"},
        {"formatted text is not checked", 75,
         [](ItemWriter& w) { w.writeFormatted("######.##", {12.5}, false); }, "    12~.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case, so neither column nor output carries over.
        RecordingWriter writer(c.column);
        c.write(writer);
        EXPECT_EQ(writer.out, c.expected);
    }
}

// A target left of the current column ends the line and counts again from column 1: from 30 to 4
// gives a line end and three blanks. A target past 80 is reduced by the line width, so 85 means
// column 5, four blanks from column 1.
TEST(ItemWriter, TabTo) {
    struct Case {
        const char* name;
        int column;
        int target;
        std::string expected;
    };
    const Case cases[] = {
        {"forward", 10, 14, "    "},
        {"already there", 20, 20, ""},
        {"beyond: line end, then from column 1", 30, 4, "\n   "},
        {"pending wrap counts as beyond", 81, 80, "\n" + std::string(79, ' ')},
        {"to column 80 from column 79", 79, 80, " "},
        {"a column past the line stays on the line", 1, 85, "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWriter writer(c.column);
        writer.tabTo(c.target);
        EXPECT_EQ(writer.out, c.expected);
    }
}

}  // namespace
}  // namespace tax1989
