// The decimal reader against the standard library's correctly rounded conversion, short and long numbers alike.
#include "model/DecimalReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace tax1989 {
namespace {

// The nearest double to the text, as the standard library reads it.
double Nearest(std::string text) {
    for (char& c : text)
        if (c == 'D' || c == 'd' || c == 'E') c = 'e';
    if (text.front() == '+') text.erase(0, 1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Both ways of converting, the quick one for few digits and small
// exponents and the general one, give the nearest double.
TEST(ReadDecimalNumber, GivesTheNearestDouble) {
    const char* const fixed[] = {"12345.67",
                                 "0.1",
                                 "0.3",
                                 "-0.05",
                                 "999999999999999",
                                 "9999999999999999",
                                 "123456789012345.6",
                                 "1e22",
                                 "1e23",
                                 "4.35D-22",
                                 "17976931348623157e292",
                                 "2.2250738585072014e-308",
                                 "0.000000000000000000000000001",
                                 "+3",
                                 "5d2",
                                 "1.7976931348623157D+308",
                                 "00000000000000000000012.50",
                                 "12.500000000000000000"};
    for (const char* text : fixed) {
        SCOPED_TRACE(text);
        const DecimalNumber number = ReadDecimalNumber(text);
        EXPECT_EQ(number.length, std::string_view(text).size());
        EXPECT_EQ(number.value, Nearest(text));
    }
    std::mt19937_64 random(1989);
    for (int k = 0; k < 20000; ++k) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        if (random() % 2) text.insert(text.size() - random() % static_cast<unsigned>(digits), ".");
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        SCOPED_TRACE(text);
        const double expected = Nearest(text);
        EXPECT_EQ(ReadDecimalNumber(text).value, expected == 0 ? 0.0 : expected);
    }
}

// What a text reads as, worked out another way: the grammar as a pattern,
// the value by strtod, and too large judged on a long double first.
DecimalNumber Expected(const std::string& text) {
    static const std::regex Mantissa(R"([+-]?(\d*)(?:\.(\d*))?)");
    static const std::regex Exponent(R"([EeDd][+-]?\d*)");
    DecimalNumber number;
    std::smatch mantissa;
    std::regex_search(text, mantissa, Mantissa, std::regex_constants::match_continuous);
    number.length = static_cast<std::size_t>(mantissa.length(0));
    const std::string digits = mantissa.str(1) + mantissa.str(2);
    if (digits.empty()) return number;
    std::smatch exponent;
    const std::string rest = text.substr(number.length);
    if (std::regex_search(rest, exponent, Exponent, std::regex_constants::match_continuous))
        number.length += static_cast<std::size_t>(exponent.length(0));
    std::string plain = text.substr(0, number.length);
    for (char& c : plain)
        if (c == 'D' || c == 'd') c = 'e';
    const long double wide = std::abs(std::strtold(plain.c_str(), nullptr));
    if (wide >= 1e309L) {
        number.tooLarge = true;
        return number;
    }
    if (wide >= 1e308L) {
        // Its first digit stands at 10^308: beyond the largest amount's
        // written digits it is too large.
        std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
        significant.erase(significant.find_last_not_of('0') + 1);
        if (significant > "1797693134862316") {
            number.tooLarge = true;
            return number;
        }
    }
    double value = std::strtod(plain.c_str(), nullptr);
    if (std::abs(value) > std::numeric_limits<double>::max())
        value = std::copysign(std::numeric_limits<double>::max(), value);
    number.value = value == 0 ? 0.0 : value;
    return number;
}

// Texts made of the pieces numbers are made of, run together at random:
// signs, points and exponent letters in every order, digits about the
// largest and smallest amounts, and characters that end a number.
TEST(ReadDecimalNumber, ReadsEveryTextAsWorkedOutAnotherWay) {
    const char* const pieces[] = {"0",
                                  "1",
                                  "9",
                                  "5",
                                  ".",
                                  "e",
                                  "E",
                                  "D",
                                  "d",
                                  "+",
                                  "-",
                                  "00",
                                  "308",
                                  "309",
                                  "400",
                                  "324",
                                  "1797693134862316",
                                  "17976931348623157",
                                  "x",
                                  " ",
                                  "4.9",
                                  "2.225073858507201"};
    std::mt19937_64 random(29);
    for (int k = 0; k < 200000; ++k) {
        std::string text;
        for (int count = 1 + static_cast<int>(random() % 8); count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(text);
        const DecimalNumber expected = Expected(text);
        const DecimalNumber number = ReadDecimalNumber(text);
        ASSERT_EQ(number.length, expected.length);
        ASSERT_EQ(number.tooLarge, expected.tooLarge);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(number.value), std::bit_cast<std::uint64_t>(expected.value));
    }
}

}  // namespace
}  // namespace tax1989
