// Plain number text, checked against worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/NumberText.h"
#include "model/Templates.h"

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

struct CentsCase {
    const char* name;
    double value;
    std::optional<std::int64_t> expected;
};

TEST(ShownCents, AreTheCentsTheFieldShows) {
    const CentsCase cases[] = {
        {"a whole-cent figure", 12345.67, 1234567},
        {"as the editor holds a typed 12345.67", 12345.670000007376, 1234567},
        {"a hair below a whole figure", 9999.999999985099, 1000000},
        {"an exact half cent goes up", 400.125, 40013},
        // The double lies below 400.005, but its 16 digits do not.
        {"16 digits first, then the cents", 400.005, 40001},
        {"below half a cent", 0.004, 0},
        {"negative: the magnitude half up", -0.005, -1},
        {"zero", 0, 0},
        {"a tiny amount", 1e-300, 0},
        {"18 digits of cents", 9999999999999998.0, 999999999999999800},
        {"19 digits of cents do not fit", 1e16, std::nullopt},
        {"far too large", 1e300, std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const CentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownCents(c.value), c.expected) << "value " << c.value;
    }
}

// Whole cents, half cents, points about a thousandth of a cent from them,
// and their neighbours a few units of the last place away: the cents always
// match the "##.##" text of the same amount.
TEST(ShownCents, AgreeWithTheTwoDecimalField) {
    std::mt19937 random(1989);
    std::uniform_int_distribution<std::int64_t> halfCents(-2'000'000'000, 20'000'000'000);
    const double offsets[] = {0, 1e-5, -1e-5, 1.0001e-5, -1.0001e-5, 0.9999e-5, -0.9999e-5, 0.003, 0.0049};
    std::uniform_int_distribution<std::size_t> offset(0, std::size(offsets) - 1);
    std::uniform_int_distribution<int> steps(-3, 3);
    for (int n = 0; n < 20000; ++n) {
        double value = static_cast<double>(halfCents(random)) / 200 + offsets[offset(random)];
        for (int step = steps(random); step != 0; step += step > 0 ? -1 : 1)
            value = std::nextafter(value, step > 0 ? HUGE_VAL : -HUGE_VAL);
        std::string text = ToUtf8(FormatTemplate("##############.##", {value}));
        std::erase(text, ' ');
        std::erase(text, '.');
        const std::optional<std::int64_t> cents = ShownCents(value);
        ASSERT_TRUE(cents) << value;
        ASSERT_EQ(*cents, std::stoll(text)) << "value " << value;
    }
}

// The text --cents writes is the two-decimal field's, blanks aside: half a
// cent up in magnitude after the 16 digits, never to the even cent, and the
// sign of a negative amount kept at no cents, as the field keeps it.
TEST(CentsText, IsTheTwoDecimalFieldWithoutItsBlanks) {
    const PlainCase cases[] = {
        {"a binary tail", 28343.50001330823, "28343.50"},
        {"whole dollars", 2389, "2389.00"},
        {"an exact half cent goes up, not to the even cent", 0.125, "0.13"},
        {"a negative exact half cent goes down", -0.125, "-0.13"},
        {"the double below 2.675 shows 2.68 after its 16 digits", 2.675, "2.68"},
        {"below 1", 0.07, "0.07"},
        {"zero", 0, "0.00"},
        {"negative zero", -0.0, "0.00"},
        {"a negative amount at no cents keeps its sign", -0.001, "-0.00"},
        {"beyond the field's positions", 123456789012.345, "123456789012.35"},
        {"beyond 16 digits: zeros after them", 1e20, "100000000000000000000.00"},
        {"a carry through every digit", 999999.995, "1000000.00"},
        {"tiny", 1e-300, "0.00"},
        {"infinite", std::numeric_limits<double>::infinity(), "Inf"},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(CentsText(c.value), c.expected) << c.name;

    std::mt19937 random(1040);
    std::uniform_int_distribution<std::int64_t> halfCents(-2'000'000'000'000, 2'000'000'000'000);
    const double offsets[] = {0, 1e-5, -1e-5, 0.9999e-5, -0.9999e-5, 0.003, 0.0049};
    std::uniform_int_distribution<std::size_t> offset(0, std::size(offsets) - 1);
    for (int n = 0; n < 20000; ++n) {
        double value = static_cast<double>(halfCents(random)) / 200 + offsets[offset(random)];
        if (n % 4 == 0) value = std::nextafter(value, n % 8 == 0 ? HUGE_VAL : -HUGE_VAL);
        std::string field = ToUtf8(FormatTemplate("####################.##", {value}));
        std::erase(field, ' ');
        ASSERT_EQ(CentsText(value), field) << "value " << value;
    }
}

// The quotient rounded once from its exact value, where converting the
// whole part first and then dividing would round twice.
TEST(NearestDouble, RoundsTheExactQuotientOnce) {
    struct Case {
        const char* name;
        std::uint64_t whole;
        std::uint64_t remainder;
        std::uint64_t divisor;
        int exponent;
        double expected;
    };
    constexpr std::uint64_t TwoTo53 = std::uint64_t{1} << 53;
    const Case cases[] = {
        {"a whole number", 1302, 0, 1, 0, 1302},
        {"a third", 0, 1, 3, 0, 1.0 / 3},
        {"13.02% of 1,234.00 in dollars", 160, 666800, 1000000, 0, 160.6668},
        {"a tie goes to the even neighbour", TwoTo53, 1, 2, 0, 0x1p53},
        {"a hair past a tie goes up", TwoTo53 + 1, 1, std::uint64_t{1} << 31, 0, 0x1.0000000000001p53},
        {"scaled far up", 3, 0, 1, 1000, 0x3p1000},
        {"scaled down", 651, 0, 1, -3, 81.375},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestDouble(c.whole, c.remainder, c.divisor, c.exponent), c.expected) << c.name;
}

TEST(CentsAmount, IsTheDoubleNearestTheCents) {
    struct Case {
        std::int64_t cents;
        double expected;
    };
    // The last three lie past 2^53 cents, where the cents are no exact double;
    // the expected values are the correctly rounded quotients.
    const Case cases[] = {
        {0, 0},
        {16067, 160.67},
        {-5, -0.05},
        {2360000, 23600},
        {422370501573591193, 0x1.e02dfea32acd0p+51},
        {805038215132204599, 0x1.c99c7a86f89bep+52},
        {-760748563677969961, -0x1.b06f7c7039eb4p+52},
    };
    for (const Case& c : cases) EXPECT_EQ(CentsAmount(c.cents), c.expected) << c.cents;
}

}  // namespace
}  // namespace tax1989
