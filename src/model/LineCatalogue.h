// The catalogue of every form line, the amounts of the return and the form pages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/CodePage437.h"
#include "model/Invariant.h"
#include "model/LineNames.h"
#include "model/MenuItems.h"

namespace tax1989 {

struct LineEntry {
    std::string_view numberText;  // right-aligned in 4 characters, except in the end row
    std::string_view label;
    std::int16_t computed = 0;  // 1 for a line the recalculation fills
};

// The index of the end row, the catalogue's last.
inline constexpr std::int16_t LineCount = OffPage::EndRow;
inline constexpr std::size_t CatalogueRows = LineCount + 1;

// A text of the fixed tables (a line's number text or label, a page title, a
// menu text) as the screen and the printer take it. These are proven ASCII
// when the program is compiled (LineCatalogue.cpp), so they are not checked
// again each time they are drawn.
inline Cp437View TableText(std::string_view text) { return Cp437View::Bytes(text); }

// Rows 0 to lineCount, the end row included.
struct LineCatalogue {
    std::array<LineEntry, CatalogueRows> rows{};
    static constexpr std::int16_t lineCount = LineCount;

    const LineEntry& operator[](int index) const {
        TAX1989_INVARIANT(index >= 0 && index <= lineCount);
        return rows[static_cast<std::size_t>(index)];
    }
};

// Every row of every supported form, fixed at compile time.
extern const LineCatalogue Catalogue;

// The amounts of the current return, indexed like the catalogue.
using LineValues = std::array<double, CatalogueRows>;

struct FormPage {
    MenuItem item;  // the menu item that opens the page
    std::string_view title;
    std::int16_t firstIndex;
    std::int16_t lastIndex;
};

// The nine form pages, in the order of their menu items.
inline constexpr std::array<FormPage, 9> FormPages{{
    {.item = MenuItem::Form1040Page1,
     .title = "FORM 1040 PAGE 1",
     .firstIndex = Form1040::FilingStatusCode,
     .lastIndex = Form1040::Line31},
    {.item = MenuItem::Form1040Page2,
     .title = "FORM 1040 PAGE 2",
     .firstIndex = Form1040::Line32,
     .lastIndex = Form1040::Line68},
    {.item = MenuItem::ScheduleA,
     .title = "SCHEDULE A",
     .firstIndex = ScheduleA::Line1A,
     .lastIndex = ScheduleA::Line26},
    {.item = MenuItem::ScheduleB, .title = "SCHEDULE B", .firstIndex = ScheduleB::Line1, .lastIndex = ScheduleB::Line9},
    {.item = MenuItem::ScheduleC,
     .title = "SCHEDULE C",
     .firstIndex = ScheduleC::Line1,
     .lastIndex = ScheduleC::Line30},
    {.item = MenuItem::ScheduleD,
     .title = "SCHEDULE D",
     .firstIndex = ScheduleD::Line1,
     .lastIndex = ScheduleD::Line17},
    {.item = MenuItem::ScheduleDPage2,
     .title = "SCHEDULE D PAGE 2",
     .firstIndex = ScheduleDPage2::Line18,
     .lastIndex = ScheduleDPage2::Line46},
    {.item = MenuItem::ScheduleE,
     .title = "SCHEDULE E",
     .firstIndex = ScheduleE::Line4,
     .lastIndex = ScheduleE::Line29},
    {.item = MenuItem::ScheduleSE,
     .title = "SCHEDULE SE",
     .firstIndex = ScheduleSE::Line1,
     .lastIndex = ScheduleSE::Line9},
}};

namespace FormPageChecks {
constexpr bool InMenuOrder() {
    for (std::size_t page = 0; page < FormPages.size(); ++page)
        if (FormPages[page].item != MenuItems[page].item) return false;
    return true;
}
}  // namespace FormPageChecks
static_assert(FormPageChecks::InMenuOrder());

}  // namespace tax1989
