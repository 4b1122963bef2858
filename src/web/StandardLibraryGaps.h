// What the page build's C++ library lacks of C++20: floating-point <charconv>, make_unique_for_overwrite, bit_cast.
//
// The C++ library of Debian's Emscripten (3.1.6) has only the integer forms
// of std::to_chars and std::from_chars, no make_unique_for_overwrite and no
// bit_cast (the compiler's builtin serves for the last).
// The page build puts this header before every source of the program's
// layers (cmake/Web.cmake), so that they compile unchanged; no other build
// sees it. The forms are the ones the program uses; musl's printf and strtod
// convert exactly, so the digits are the same as the native library's.
#pragma once

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// NOLINTBEGIN(cert-dcl58-cpp): the standard's own names, which this library lacks
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* form = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    const int length = std::snprintf(nullptr, 0, form, precision, value);
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), form, precision, value);
    std::memcpy(first, text.data(), static_cast<std::size_t>(length));
    return {first + length, errc{}};
}

// The shortest text that reads back as the value, in the plain form when it
// is no longer than the exponent form, as the standard's to_chars(value).
inline to_chars_result to_chars(char* first, char* last, double value) {
    std::string text;
    if (value != value) {
        text = "nan";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else if (value - value != 0) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        // The fewest significant digits that read back as the value.
        char digits[40];
        int precision = 1;
        for (; precision < 17; ++precision) {
            std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
            if (std::strtod(digits, nullptr) == value) break;
        }
        std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
        // digits is "[-]d[.ddd]e±xx".
        std::string_view scientific(digits);
        const bool negative = scientific.front() == '-';
        if (negative) scientific.remove_prefix(1);
        const std::size_t e = scientific.find('e');
        std::string significant(1, scientific[0]);
        if (e > 1) significant.append(scientific.substr(2, e - 2));
        const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
        const int count = static_cast<int>(significant.size());
        std::string plain;
        if (exponent >= count - 1) {
            plain = significant + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
        } else if (exponent >= 0) {
            plain = significant.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                    significant.substr(static_cast<std::size_t>(exponent) + 1);
        } else {
            plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
        }
        text = negative ? "-" : "";
        text += plain.size() <= scientific.size() ? plain : std::string(scientific);
    }
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

// Reads the longest number at first, as strtod does, but with nothing
// skipped before it; on a result out of range (beyond the largest double, or
// below the smallest subnormal) value is left alone.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod reports a subnormal result as out of range too; from_chars
    // only one that is no longer a finite nonzero number.
    if (errno == ERANGE && (read == 0 || read - read != 0)) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <class T>
requires std::is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t count) {
    return unique_ptr<T>(new remove_extent_t<T>[count]);
}
#endif

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
// NOLINTEND(cert-dcl58-cpp)
