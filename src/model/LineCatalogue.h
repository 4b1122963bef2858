// The catalogue of every form line, the amounts of the return, the form pages and the menu texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/DataItems.h"
#include "model/Invariant.h"
#include "model/LineNames.h"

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

    const LineEntry& operator[](int index) const {
        TAX1989_INVARIANT(index >= 0 && index <= lineCount);
        return rows[static_cast<std::size_t>(index)];
    }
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
    {.title = "FORM 1040 PAGE 1", .firstIndex = Form1040::FilingStatusCode, .lastIndex = Form1040::Line31},
    {.title = "FORM 1040 PAGE 2", .firstIndex = Form1040::Line32, .lastIndex = Form1040::Line68},
    {.title = "SCHEDULE A", .firstIndex = ScheduleA::Line1A, .lastIndex = ScheduleA::Line26},
    {.title = "SCHEDULE B", .firstIndex = ScheduleB::Line1, .lastIndex = ScheduleB::Line9},
    {.title = "SCHEDULE C", .firstIndex = ScheduleC::Line1, .lastIndex = ScheduleC::Line30},
    {.title = "SCHEDULE D", .firstIndex = ScheduleD::Line1, .lastIndex = ScheduleD::Line17},
    {.title = "SCHEDULE D PAGE 2", .firstIndex = ScheduleDPage2::Line18, .lastIndex = ScheduleDPage2::Line46},
    {.title = "SCHEDULE E", .firstIndex = ScheduleE::Line4, .lastIndex = ScheduleE::Line29},
    {.title = "SCHEDULE SE", .firstIndex = ScheduleSE::Line1, .lastIndex = ScheduleSE::Line9},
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
