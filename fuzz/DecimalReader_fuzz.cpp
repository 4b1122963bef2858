// Fuzzes the decimal reader against std::from_chars: on every text both read
// whole they give the same double, and the quick way and the scanned grammar
// always agree.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "model/DecimalReader.h"

namespace {

bool Same(const tax1989::DecimalNumber& a, const tax1989::DecimalNumber& b) {
    return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value) && a.length == b.length &&
           a.tooLarge == b.tooLarge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tax1989::DecimalNumber number = tax1989::ReadDecimalNumber(text);

    // An amount or nothing: finite, never a negative zero, 0 when too large.
    if (number.length > text.size() || !std::isfinite(number.value)) std::abort();
    if (number.value == 0 && std::signbit(number.value)) std::abort();
    if (number.tooLarge && number.value != 0) std::abort();
    // Both ways of reading, and the number's own characters alone, read the same.
    if (!Same(number, tax1989::ReadScannedDecimalNumber(text))) std::abort();
    if (!Same(number, tax1989::ReadDecimalNumber(text.substr(0, number.length)))) std::abort();

    // The number's characters as std::from_chars writes them: no plus, e for D.
    std::string plain(text.substr(0, number.length));
    if (!plain.empty() && plain[0] == '+') plain.erase(0, 1);
    for (char& c : plain)
        if (c == 'D' || c == 'd') c = 'e';
    double expected = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    if (end != plain.data() + plain.size()) return 0;  // not a text both read whole
    if (error == std::errc()) {
        if (number.tooLarge ||
            std::bit_cast<std::uint64_t>(number.value) != std::bit_cast<std::uint64_t>(expected + 0.0))
            std::abort();
    } else if (error == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is refused, but for the few just
        // above the largest double that its own written digits round to.
        const bool zero = !number.tooLarge && number.value == 0;
        const bool largest = std::abs(number.value) == std::numeric_limits<double>::max();
        if (!zero && !largest && !number.tooLarge) std::abort();
    }
    return 0;
}
