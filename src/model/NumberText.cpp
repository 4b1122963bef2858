// Numbers as decimal digits and as the plain text that the screen and the printer show.
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tax1989 {
namespace {

// The first 17 significant digits of the magnitude's exact decimal
// expansion, truncated, and the power of ten of the first one.
struct LeadingDigits {
    std::array<char, 17> digits{};
    int power = 0;
};

LeadingDigits ExactLeadingDigits(double magnitude) {
    // Rounded to 25 digits, the first 17 are the exact ones unless the
    // rounding carried into them, which leaves digits 18 to 25 all zero.
    std::array<char, 64> shortBuffer{};
    const auto shortEnd = std::to_chars(shortBuffer.data(), shortBuffer.data() + shortBuffer.size(), magnitude,
                                        std::chars_format::scientific, 24)
                              .ptr;
    std::string_view text(shortBuffer.data(), static_cast<std::size_t>(shortEnd - shortBuffer.data()));
    // A double's exact expansion has at most 767 significant digits, so
    // precision 770 shows every one of them.
    std::array<char, 800> longBuffer;
    if (text.substr(2 + 16, 8).find_first_not_of('0') == std::string_view::npos) {
        const auto longEnd = std::to_chars(longBuffer.data(), longBuffer.data() + longBuffer.size(), magnitude,
                                           std::chars_format::scientific, 770)
                                 .ptr;
        text = std::string_view(longBuffer.data(), static_cast<std::size_t>(longEnd - longBuffer.data()));
    }
    // text is "d.ddd…e±xx".
    LeadingDigits leading;
    leading.digits[0] = text[0];
    for (std::size_t i = 1; i < leading.digits.size(); ++i) leading.digits[i] = text[i + 1];
    const char* exponent = text.data() + text.find('e') + 1;
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, text.data() + text.size(), leading.power);
    return leading;
}

void DropTrailingZeros(DecimalDigits& number) {
    const std::size_t last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number.digits = "0";
        number.exponent = 0;
        return;
    }
    number.exponent += static_cast<int>(number.digits.size() - 1 - last);
    number.digits.resize(last + 1);
}

}  // namespace

// Adds one to a run of decimal digits, growing it when every digit is 9.
void IncrementDigits(std::string& digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
}

// The value taken to 16 significant digits, half up at the 17th digit of
// its exact decimal expansion.
DecimalDigits SixteenDigits(double value) {
    DecimalDigits number;
    if (value == 0) return number;
    number.negative = value < 0;
    const LeadingDigits leading = ExactLeadingDigits(std::fabs(value));
    number.digits.assign(leading.digits.data(), 16);
    number.exponent = leading.power - 15;
    // A carry out of the 16th digit leaves "1" and 16 zeros, which the
    // trailing zeros take back to one digit.
    if (leading.digits[16] >= '5') IncrementDigits(number.digits);
    DropTrailingZeros(number);
    return number;
}

DecimalDigits IntegerDigits(std::int16_t value) {
    DecimalDigits number;
    number.negative = value < 0;
    number.digits = std::to_string(std::abs(static_cast<int>(value)));
    DropTrailingZeros(number);
    return number;
}

std::string DigitsText(const DecimalDigits& number) {
    const std::string& d = number.digits;
    const int n = static_cast<int>(d.size());
    const int x = number.exponent;
    std::string text(1, number.negative ? '-' : ' ');
    if (x >= -16 && x <= 16 && n + x <= 16) {
        if (n + x >= 1) {
            const int before = std::min(n, n + x);
            text.append(d, 0, static_cast<std::size_t>(before));
            if (x > 0) text.append(static_cast<std::size_t>(x), '0');
            if (before < n) {
                text.push_back('.');
                text.append(d, static_cast<std::size_t>(before));
            }
        } else {
            text.push_back('.');
            text.append(static_cast<std::size_t>(-(n + x)), '0');
            text.append(d);
        }
        return text;
    }
    text.push_back(d[0]);
    if (n > 1) {
        text.push_back('.');
        text.append(d, 1);
    }
    const int power = x + n - 1;
    text.push_back('D');
    text.push_back(power < 0 ? '-' : '+');
    const std::string powerDigits = std::to_string(std::abs(power));
    if (powerDigits.size() < 2) text.push_back('0');
    text.append(powerDigits);
    return text;
}

FixedPointDigits RoundedToDecimals(const DecimalDigits& number, int decimals) {
    const std::string& d = number.digits;
    const int n = static_cast<int>(d.size());
    const int x = number.exponent;
    FixedPointDigits fixed;
    std::string& whole = fixed.whole;
    std::string& fraction = fixed.fraction;
    if (x >= 0) {
        whole = d + std::string(static_cast<std::size_t>(x), '0');
    } else if (const int point = n + x; point > 0) {
        whole = d.substr(0, static_cast<std::size_t>(point));
        fraction = d.substr(static_cast<std::size_t>(point));
    } else {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + d;
    }
    const auto kept = static_cast<std::size_t>(decimals);
    if (fraction.size() > kept) {
        const bool up = fraction[kept] >= '5';
        fraction.resize(kept);
        if (up) {
            std::string digits = whole + fraction;
            const std::size_t before = digits.size();
            IncrementDigits(digits);
            const std::size_t grown = digits.size() - before;
            whole = digits.substr(0, whole.size() + grown);
            fraction = digits.substr(whole.size());
        }
    }
    fraction.resize(kept, '0');
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);
    return fixed;
}

std::string CentsText(double value) {
    if (!std::isfinite(value)) {
        const std::string text = NonFiniteText(value);
        return text[0] == ' ' ? text.substr(1) : text;
    }
    const DecimalDigits number = SixteenDigits(value);
    const FixedPointDigits fixed = RoundedToDecimals(number, 2);
    return (number.negative ? "-" : "") + (fixed.whole.empty() ? "0" : fixed.whole) + "." + fixed.fraction;
}

std::optional<std::int64_t> ShownCents(double value) {
    // 18 digits always fit in 64 bits.
    constexpr std::size_t MostCentDigits = 18;
    if (!std::isfinite(value)) return std::nullopt;
    // Below 10^10 the product with 100 is within 10^-4 of a cent of the
    // exact one, and 16 digits move the amount by at most 5 x 10^-5 of a
    // cent: further than 10^-3 of a cent from a half cent, the nearest cent
    // is the one shown, with no digits written out.
    constexpr double FastBelow = 1e10;
    constexpr double HalfCentMargin = 1e-3;
    if (std::fabs(value) < FastBelow) {
        const double scaled = value * 100;
        const double nearest = std::round(scaled);
        if (std::fabs(std::fabs(scaled - nearest) - 0.5) > HalfCentMargin) return static_cast<std::int64_t>(nearest);
    }
    const DecimalDigits number = SixteenDigits(value);
    // value = digits × 10^exponent, so the cents are digits × 10^(exponent + 2).
    const int shift = number.exponent + 2;
    std::string cents = number.digits;
    bool up = false;
    if (shift >= 0) {
        cents.append(static_cast<std::size_t>(shift), '0');
    } else {
        const auto dropped = static_cast<std::size_t>(-shift);
        up = dropped <= cents.size() && cents[cents.size() - dropped] >= '5';
        cents = dropped < cents.size() ? cents.substr(0, cents.size() - dropped) : "0";
    }
    if (cents.size() > MostCentDigits) return std::nullopt;
    std::int64_t whole = 0;
    std::from_chars(cents.data(), cents.data() + cents.size(), whole);
    if (up) ++whole;
    return number.negative ? -whole : whole;
}

double NearestDouble(std::uint64_t whole, std::uint64_t remainder, std::uint64_t divisor, int exponent) {
    // The binary digits of remainder / divisor are appended to whole until it
    // has 62 bits, and a last 1 stands for any remainder left: the rounding
    // bit lies well above it, so the one conversion below rounds as the
    // exact value would. Steps of at most 32 bits keep the shifted
    // remainder within 64 bits.
    constexpr int Bits = 62;
    constexpr int MostStep = 32;
    if (whole == 0 && remainder == 0) return 0;
    while (std::bit_width(whole) < Bits) {
        const int step = std::min(Bits - static_cast<int>(std::bit_width(whole)), MostStep);
        remainder <<= step;
        whole = (whole << step) | (remainder / divisor);
        remainder %= divisor;
        exponent -= step;
    }
    if (remainder != 0) whole |= 1;
    return std::ldexp(static_cast<double>(whole), exponent);
}

double CentsAmount(std::int64_t cents) {
    // Below 2^53 the cents and 100 are exact doubles: one division rounds.
    constexpr std::int64_t MostExact = std::int64_t{1} << 53;
    if (cents > -MostExact && cents < MostExact)
        return static_cast<double>(cents) / static_cast<double>(CentsPerDollar);
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    constexpr auto PerDollar = static_cast<std::uint64_t>(CentsPerDollar);
    const double amount = NearestDouble(magnitude / PerDollar, magnitude % PerDollar, PerDollar);
    return cents < 0 ? -amount : amount;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return " NaN";
    return value < 0 ? "-Inf" : " Inf";
}

std::string PlainNumberText(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return DigitsText(SixteenDigits(value));
}

std::string PlainNumberText(std::int16_t value) { return DigitsText(IntegerDigits(value)); }

}  // namespace tax1989
