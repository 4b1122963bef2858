// The catalogue of every form line, the amounts of the return, the form pages and the menu texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/DataItems.h"

namespace tax1989 {

struct LineEntry {
    std::string numberText;  // exactly 4 characters after loading, except in the end row
    std::string label;       // without the "*" marker of the item list
    std::int16_t computed = 0;
};

inline constexpr int CatalogueRoom = 501;

// Rows 0 to lineCount are the system's data; lineCount is the end row (255).
struct LineCatalogue {
    std::array<LineEntry, CatalogueRoom> rows{};
    std::int16_t lineCount = 0;

    const LineEntry& operator[](int index) const { return rows[static_cast<std::size_t>(index)]; }
};

// The amounts of the current return, indexed like the catalogue.
using LineValues = std::array<double, CatalogueRoom>;

struct FormPage {
    std::string_view title;
    std::int16_t firstIndex;
    std::int16_t lastIndex;
};

// The nine form pages, in the order of menu items 1 to 9.
inline constexpr std::array<FormPage, 9> FormPages{{
    {.title = "FORM 1040 PAGE 1", .firstIndex = 1, .lastIndex = 28},
    {.title = "FORM 1040 PAGE 2", .firstIndex = 33, .lastIndex = 69},
    {.title = "SCHEDULE A", .firstIndex = 72, .lastIndex = 100},
    {.title = "SCHEDULE B", .firstIndex = 106, .lastIndex = 114},
    {.title = "SCHEDULE C", .firstIndex = 120, .lastIndex = 154},
    {.title = "SCHEDULE D", .firstIndex = 161, .lastIndex = 181},
    {.title = "SCHEDULE D PAGE 2", .firstIndex = 182, .lastIndex = 207},
    {.title = "SCHEDULE E", .firstIndex = 208, .lastIndex = 229},
    {.title = "SCHEDULE SE", .firstIndex = 235, .lastIndex = 242},
}};

// Menu texts 1 to count (index 0 unused).
struct MenuItems {
    std::array<std::string, 101> texts{};
    std::int16_t count = 0;

    const std::string& operator[](int item) const { return texts[static_cast<std::size_t>(item)]; }
};

void LoadMenuItems(DataItemReader& reader, MenuItems& menuItems);
void LoadLineCatalogue(DataItemReader& reader, LineCatalogue& catalogue);

}  // namespace tax1989
