// Template fields, checked against worked examples.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model/Templates.h"

namespace tax1989 {
namespace {

// Serves both table tests: FormatTemplate lays items out by pattern, and the resulting bytes must
// equal expected exactly. Padding counts, so every blank in expected matters. The rows are braced
// without member names, so the order of these four fields must stay as it is.
struct TemplateCase {
    const char* name;
    Cp437View pattern;
    // An item may be a double, a std::int16_t or text, and the 16-bit ones are spelled out because
    // a bare decimal literal such as 0.5 makes a double.
    std::vector<TemplateItem> items;
    const char* expected;
};

TEST(FormatTemplate, NumberFields) {
    // Six integer positions, the point and two decimals, nine characters in all. A minus sign uses
    // up an integer position, so -99999.99 just fits while -123456 overflows and is marked with a
    // leading "%". Rounding comes before the fit is judged: 999999.995 becomes 1000000.00, seven
    // digits, and overflows.
    const Cp437View amount = "######.##";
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
        EXPECT_EQ(FormatTemplate(c.pattern, c.items).bytes(), c.expected) << "pattern \"" << c.pattern.bytes() << "\"";
    }
}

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
        EXPECT_EQ(FormatTemplate(c.pattern, c.items).bytes(), c.expected) << "pattern \"" << c.pattern.bytes() << "\"";
    }
}

// Amounts in whole cents, laid out without the sixteen-digit expansion,
// show what the C library's correctly rounded "%.2f" shows for them.
TEST(FormatTemplate, AmountsInWholeCentsAreTheirCents) {
    // The fixed seed yields the same amounts on every run, so a failure can be repeated.
    std::mt19937_64 random(1989);
    const TemplateLayout layout("######.##");
    for (int k = 0; k < 20000; ++k) {
        // The remainder is cast to a signed type before the subtraction; in unsigned arithmetic
        // the negative amounts would wrap to huge ones.
        const auto cents =
            static_cast<long long>(random() % 20'000'000) - 10'000'000;  // within the field's six positions
        // Alternate rounds divide by 100 or multiply by 0.01. The constant 0.01 is not exact in
        // binary, so a product can differ from the quotient in its last bit, yet both must show
        // the same cents.
        const double value = k % 2 ? static_cast<double>(cents) / 100 : static_cast<double>(cents) * 0.01;
        char expected[64];
        // Width 9 matches the template's six positions, point and two decimals, so the padding is
        // compared as well.
        std::snprintf(expected, sizeof expected, "%9.2f", value);
        std::string laidOut;
        layout.append(laidOut, {value});
        EXPECT_EQ(laidOut, std::string(expected)) << value;
        // One layout object serves all rounds, whereas this call starts from the pattern text;
        // both ways must agree.
        EXPECT_EQ(FormatTemplate("######.##", {value}).bytes(), laidOut);
    }
}

}  // namespace
}  // namespace tax1989
