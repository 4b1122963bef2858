// Plain number text, checked against worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/NumberText.h"

namespace tax1989 {
namespace {

struct PlainCase {
    const char* name;
    double value;
    const char* expected;
};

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

TEST(PlainNumberText, SixteenBitIntegers) {
    EXPECT_EQ(PlainNumberText(std::int16_t{0}), " 0");
    EXPECT_EQ(PlainNumberText(std::int16_t{7}), " 7");
    EXPECT_EQ(PlainNumberText(std::int16_t{100}), " 100");
    EXPECT_EQ(PlainNumberText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(PlainNumberText(std::int16_t{32767}), " 32767");
}

}  // namespace
}  // namespace tax1989
