// The embedded item list of fixed tables and the one sequential reader over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tax1989 {

// Key names, menu texts, key codes, catalogue pairs and tax tables, in the
// order the start-up loaders consume them.
std::span<const std::string_view> DataItems();

// Reads the item list front to back; every loader continues where the
// previous one stopped.
class DataItemReader {
public:
    explicit DataItemReader(std::span<const std::string_view> items = DataItems()) : items_(items) {}

    std::string_view nextText();
    double nextNumber();     // the decimal text converted straight to 64 bits
    std::int16_t nextInteger();
    std::size_t position() const { return position_; }

private:
    std::span<const std::string_view> items_;
    std::size_t position_ = 0;
};

}  // namespace tax1989
