// Text in memory as the CSV reader's input, for the tests and the benchmarks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "batch/CsvReader.h"

namespace tax1989::testing {

// A source handing out the text, at most `piece` bytes a call, then 0 for
// its end. The text must outlive the source.
inline CsvReader::Source SourceOf(std::string_view text, std::size_t piece = std::numeric_limits<std::size_t>::max()) {
    return [text, piece, at = std::size_t{0}](char* buffer, std::size_t room) mutable {
        const std::size_t count = std::min({room, piece, text.size() - at});
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return count;
    };
}

// A reader of the text, which must outlive it.
inline CsvReader ReaderOf(std::string_view text) { return CsvReader(SourceOf(text)); }

}  // namespace tax1989::testing
