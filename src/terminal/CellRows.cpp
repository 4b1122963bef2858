// Rows compared a word of four cells at a time, and the colours a cleared screen is given.
#include "terminal/CellRows.h"

#include <algorithm>

namespace tax1989 {

Stretch ChangedStretch(const CellRow& now, const CellRow& before) {
    int low = 0;
    while (low < RowWords && WordOf(now, low) == WordOf(before, low)) ++low;
    if (low == RowWords) return {};
    int high = RowWords - 1;
    while (WordOf(now, high) == WordOf(before, high)) --high;
    Stretch stretch{.first = low * CellsPerWord, .last = high * CellsPerWord + CellsPerWord - 1, .words = 0};
    for (int word = low; word <= high; ++word) stretch.words += WordOf(now, word) != WordOf(before, word) ? 1 : 0;
    while (now[static_cast<std::size_t>(stretch.first)] == before[static_cast<std::size_t>(stretch.first)])
        ++stretch.first;
    while (now[static_cast<std::size_t>(stretch.last)] == before[static_cast<std::size_t>(stretch.last)])
        --stretch.last;
    return stretch;
}

std::uint8_t ClearingAttribute(const Page& page) {
    const Cell& last = page[PageRows - 1][PageColumns - 1];
    if (IsBlank(last.character)) return last.attribute;
    std::array<int, 256> counts{};
    for (const auto& row : page)
        for (const Cell& cell : row) counts[cell.attribute] += IsBlank(cell.character) ? 1 : 0;
    return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace tax1989
