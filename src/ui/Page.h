// A display page: 25 rows of 80 cells, each a character and an attribute.
#pragma once

#include <array>
#include <cstdint>

#include "ui/Colours.h"

namespace tax1989 {

inline constexpr int PageRows = 25;
inline constexpr int PageColumns = 80;

struct Cell {
    std::uint8_t character = ' ';  // a code page 437 byte, as Cp437View holds them
    std::uint8_t attribute = StartingAttribute;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// Indexed [row - 1][column - 1].
using Page = std::array<std::array<Cell, PageColumns>, PageRows>;

}  // namespace tax1989
