// The catalogue of every form line, the amounts of the return and the form pages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/CodePage437.h"
#include "model/FormLines.h"
#include "model/Invariant.h"
#include "model/LineNames.h"
#include "model/MenuItems.h"

namespace tax1989 {

// The index of the end row, the catalogue's last.
inline constexpr std::int16_t LineCount = OffPage::EndRow;
static_assert(CatalogueRows == LineCount + 1);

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
    FormPageId page;
    MenuItem item;  // the menu item that opens the page
    std::string_view title;
    std::string_view namePrefix;  // of the identifiers of its lines (LineIdentifiers.h)
    // The page's rows, from FormPageRows: no one types them.
    std::int16_t firstIndex = -1;
    std::int16_t lastIndex = -1;
};

namespace FormPageChecks {
// The pages as typed below, with the range of rows each holds.
consteval std::array<FormPage, FormPageCount> WithTheirRows(std::array<FormPage, FormPageCount> pages) {
    for (FormPage& page : pages) {
        page.firstIndex = FormPageRows.at(static_cast<std::size_t>(page.page)).first;
        page.lastIndex = FormPageRows.at(static_cast<std::size_t>(page.page)).last;
    }
    return pages;
}
}  // namespace FormPageChecks

// The nine form pages, in the order of their menu items.
inline constexpr std::array<FormPage, FormPageCount> FormPages = FormPageChecks::WithTheirRows({{
    {.page = FormPageId::Form1040Page1,
     .item = MenuItem::Form1040Page1,
     .title = "FORM 1040 PAGE 1",
     .namePrefix = "f1040_"},
    {.page = FormPageId::Form1040Page2,
     .item = MenuItem::Form1040Page2,
     .title = "FORM 1040 PAGE 2",
     .namePrefix = "f1040_"},
    {.page = FormPageId::ScheduleA, .item = MenuItem::ScheduleA, .title = "SCHEDULE A", .namePrefix = "sch_a_"},
    {.page = FormPageId::ScheduleB, .item = MenuItem::ScheduleB, .title = "SCHEDULE B", .namePrefix = "sch_b_"},
    {.page = FormPageId::ScheduleC, .item = MenuItem::ScheduleC, .title = "SCHEDULE C", .namePrefix = "sch_c_"},
    {.page = FormPageId::ScheduleD, .item = MenuItem::ScheduleD, .title = "SCHEDULE D", .namePrefix = "sch_d_"},
    {.page = FormPageId::ScheduleDPage2,
     .item = MenuItem::ScheduleDPage2,
     .title = "SCHEDULE D PAGE 2",
     .namePrefix = "sch_d2_"},
    {.page = FormPageId::ScheduleE, .item = MenuItem::ScheduleE, .title = "SCHEDULE E", .namePrefix = "sch_e_"},
    {.page = FormPageId::ScheduleSE, .item = MenuItem::ScheduleSE, .title = "SCHEDULE SE", .namePrefix = "sch_se_"},
}});

namespace FormPageChecks {
constexpr bool InMenuOrder() {
    for (std::size_t page = 0; page < FormPages.size(); ++page)
        if (FormPages[page].item != MenuItems[page].item || FormPages[page].page != static_cast<FormPageId>(page))
            return false;
    return true;
}
}  // namespace FormPageChecks
static_assert(FormPageChecks::InMenuOrder());

}  // namespace tax1989
