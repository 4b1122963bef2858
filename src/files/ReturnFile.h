// The return file format: 256 amounts, one to a line, and the lenient reader for it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/LineCatalogue.h"

namespace tax1989 {

// A return file holds LineValues indexes 0 to 255 (the catalogue's end row),
// nothing more and nothing less.
inline constexpr int ReturnFileValueCount = 256;
static_assert(ReturnFileValueCount == CatalogueRows);

using ReturnFileValues = std::array<double, ReturnFileValueCount>;

// Each line is the PlainNumberText of one amount, one blank, then CR LF.
std::string ReturnFileText(const LineValues& values);

// No return file has a line this long; reading stops at such a line, so
// that the memory a load takes stays small whatever the file holds.
inline constexpr std::size_t LongestReturnFileLine = std::size_t{1} << 20;

enum class ReturnFileProblem {
    None,
    EndsEarly,  // the data (up to a Ctrl-Z byte, if any) ran out before value 256
    ValueTooLarge,  // a value beyond the largest amount
    LineTooLong,  // a line, up to the end of the values read, beyond LongestReturnFileLine
};

struct ReturnFileReading {
    ReturnFileValues values{};
    ReturnFileProblem problem = ReturnFileProblem::None;
};

// The bytes of a file in pieces: each call gives the next piece, and an
// empty one at the end. A source may raise an exception when reading fails.
using ReturnFileSource = std::function<std::string_view()>;

// Reads the 256 values of a file as a stream: nothing after the 256th value
// is asked for, and nothing is kept but the value being read. On a problem
// the values are of no use: a load takes all or none.
ReturnFileReading ReadReturnFile(const ReturnFileSource& next);
// The same, from the whole file's bytes.
ReturnFileReading ReadReturnFile(std::string_view bytes);

// One value's text converted as a decimal number: optional sign, digits with
// an optional point, an optional exponent after E, D, e or d. Conversion stops
// at the first character that does not fit; text that does not begin with a
// number gives 0. False when the number is too large for an amount.
bool ReturnFileNumber(std::string_view text, double& value);

}  // namespace tax1989
