// The decimal reader against the standard library's correctly rounded conversion, short and long numbers alike.
#include "model/DecimalReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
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

}  // namespace
}  // namespace tax1989
