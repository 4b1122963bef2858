// The page's rows as the frame encoder compares them: cells by what they show, rows a word at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/CodePage437.h"
#include "ui/Page.h"

namespace tax1989 {

// Rows are compared as bytes.
static_assert(sizeof(Cell) == 2 && sizeof(Page) == std::size_t{PageRows} * PageColumns * 2);

// Blank and NUL both show as U+0020: a cell that shows nothing but its background.
inline bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

inline int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 7; }

// What comparing cells looks at: the character and colours, or for a blank
// (of either blank character) its background alone, as the key of a blank
// with only that background. NUL never starts a key, so 0 is no key: a cell
// of which nothing is known.
using CellKey = std::uint16_t;
inline constexpr CellKey NoKey = 0;
constexpr CellKey BlankKey(int background) { return static_cast<CellKey>(' ' << 8 | background << 4); }
inline bool IsBlankKey(CellKey key) { return key >> 8 == ' '; }
inline CellKey KeyOf(const Cell& cell) {
    const auto text = static_cast<CellKey>(cell.character << 8 | cell.attribute);
    return IsBlank(cell.character) ? BlankKey(BackgroundOf(cell.attribute)) : text;
}

inline std::size_t GlyphSize(std::uint8_t character) {
    return character >= 0x20 && character < 0x7F ? 1 : CodePage437Glyph(character).size();
}

// Rows are compared four cells at a time.
using CellRow = std::array<Cell, PageColumns>;
inline constexpr int CellsPerWord = sizeof(std::uint64_t) / sizeof(Cell);
inline constexpr int RowWords = PageColumns / CellsPerWord;
static_assert(PageColumns % CellsPerWord == 0);
inline std::uint64_t WordOf(const CellRow& row, int index) {
    std::uint64_t value;
    std::memcpy(&value, row.data() + static_cast<std::ptrdiff_t>(index) * CellsPerWord, sizeof value);
    return value;
}

// The first and last columns where two rows that differ do so, and how many
// of their words of four cells differ.
struct Stretch {
    int first = PageColumns;
    int last = -1;
    int words = 0;
};
Stretch ChangedStretch(const CellRow& now, const CellRow& before);

// The colours a cleared screen is given: those of the blank that ends the
// page, on every screen of the program its main colours, or else of the
// commonest blank.
std::uint8_t ClearingAttribute(const Page& page);

}  // namespace tax1989
