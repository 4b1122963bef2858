// Numbers as decimal digits and as the plain text that the screen and the printer show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tax1989 {

// The text of a number written without a template: a sign position (blank or
// "-"), then at most 16 significant digits in fixed form, or exponent form
// with the letter "D" ("1D+16"). The value is rounded from its exact decimal
// expansion, half up at the 17th digit, independent of any locale.
std::string PlainNumberText(double value);
std::string PlainNumberText(std::int16_t value);

// A magnitude as decimal digits: value = digits × 10^exponent. The digits
// have no leading or trailing zeros, except that zero is the single "0".
struct DecimalDigits {
    std::string digits = "0";
    int exponent = 0;
    bool negative = false;
};

// Adds one to a run of decimal digits, growing it when every digit is 9.
void IncrementDigits(std::string& digits);
// The value taken to 16 significant digits, half up at the 17th digit of
// its exact decimal expansion.
DecimalDigits SixteenDigits(double value);
DecimalDigits IntegerDigits(std::int16_t value);
// The plain text of finite digits.
std::string DigitsText(const DecimalDigits& number);
// The digits in fixed point, half up at the last decimal kept: the integer
// digits without leading zeros (empty below 1), and `decimals` digits after
// the point. A number field of the screen and the printer shows these.
struct FixedPointDigits {
    std::string whole;
    std::string fraction;
};
FixedPointDigits RoundedToDecimals(const DecimalDigits& number, int decimals);
// The amount as a field of two decimals ("######.##") shows it, without the
// field's blanks and its "%" overflow mark: the 16 significant digits, then
// half up at the cents (so 2.675 shows 2.68, 0.125 shows 0.13 and -0.125
// -0.13), "0" before the point below 1, "-" before any negative amount (one
// above -0.005 shows "-0.00", as the field does). An amount that is not
// finite is its NonFiniteText without the blank.
std::string CentsText(double value);
// The cents of a dollar: the unit of ShownCents and of the amounts the forms
// carry to the cent.
inline constexpr std::int64_t CentsPerDollar = 100;
// The amount in whole cents as a field with two decimals shows it: its 16
// significant digits, then half up at the cents (12345.670000007376 is
// 1234567). Empty for an amount that is not finite or whose cents need more
// than 18 digits.
std::optional<std::int64_t> ShownCents(double value);
// The double nearest (whole + remainder / divisor) x 2^exponent, rounded once
// from the exact value however many bits it has; remainder < divisor < 2^32.
// The exponent must keep the result a normal double.
double NearestDouble(std::uint64_t whole, std::uint64_t remainder, std::uint64_t divisor, int exponent = 0);
// The double nearest cents / 100: an amount at the cents shown.
double CentsAmount(std::int64_t cents);
// " NaN", " Inf" or "-Inf".
std::string NonFiniteText(double value);

}  // namespace tax1989
