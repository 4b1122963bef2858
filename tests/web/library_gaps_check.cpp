// The pieces of the C++ library that the page build supplies itself
// (src/web/StandardLibraryGaps.h), put through the forms the program uses.
// Built natively against the real library and for the page against the
// supplement; the test compares the two outputs line for line.
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>

namespace {

void Shortest(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::printf("shortest %.17g: %.*s\n", value, static_cast<int>(end - text), text);
}

void Scientific(double value, int precision) {
    static char text[900];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
    std::printf("scientific %d of %.17g: %d %.*s\n", precision, value, error == std::errc(),
                static_cast<int>(end - text), text);
}

void Read(std::string_view text) {
    double value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const char* outcome = error == std::errc()                      ? "ok"
                          : error == std::errc::result_out_of_range ? "out of range"
                                                                    : "invalid";
    std::printf("read %.*s: %s, %ld taken, %.17g\n", static_cast<int>(text.size()), text.data(), outcome,
                static_cast<long>(end - text.data()), value);
}

}  // namespace

int main() {
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             0.5,
                             1.0,
                             100.0,
                             1234.5,
                             21500.0,
                             -21500.25,
                             0.000001,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             12345678901234567.0,
                             123456789012345680.0,
                             999999999999.99,
                             5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        Shortest(value);
        if (value - value == 0) {
            Scientific(value, 24);
            Scientific(value, 770);
        }
    }
    for (const std::string_view text :
         {"0", "21500", "2.15e4", "1.5e-3", "9.99999999999999e11", "1.7976931348623157e308", "1.8e308", "1e400",
          "4.9e-324", "2e-324", "1e-400", "12abc", "-5", "abc", "", " 1", "+1", "1e", "0.30000000000000004"})
        Read(text);
    const auto buffer = std::make_unique_for_overwrite<char[]>(16);
    buffer[0] = 'x';
    std::printf("make_unique_for_overwrite: %c\n", buffer[0]);
}
