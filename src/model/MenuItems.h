// The main menu's items: one record per item, in the order they stand from the top.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tax1989 {

// The main menu's items, numbered as they stand from the top.
enum class MenuItem : int {
    Form1040Page1 = 1,
    Form1040Page2,
    ScheduleA,
    ScheduleB,
    ScheduleC,
    ScheduleD,
    ScheduleDPage2,
    ScheduleE,
    ScheduleSE,
    LoadFile,
    FileSave,
    TaxReturnPrinted,
    VariableListToPrinter,
    ZeroAllVariables,
    ReturnToDos,
    TaxTable,
    End,
};

// key is the first letter of the text; a key that several items begin
// with takes the first of them.
struct MenuEntry {
    MenuItem item;
    std::string_view text;
    char key;
};

inline constexpr auto MenuItems = std::to_array<MenuEntry>({
    {.item = MenuItem::Form1040Page1, .text = "1 OF 2 1040", .key = '1'},
    {.item = MenuItem::Form1040Page2, .text = "2 OF 2 1040", .key = '2'},
    {.item = MenuItem::ScheduleA, .text = "A SCHEDULE", .key = 'A'},
    {.item = MenuItem::ScheduleB, .text = "B SCHEDULE", .key = 'B'},
    {.item = MenuItem::ScheduleC, .text = "C SCHEDULE", .key = 'C'},
    {.item = MenuItem::ScheduleD, .text = "D SCHEDULE", .key = 'D'},
    {.item = MenuItem::ScheduleDPage2, .text = "D PAGE 2", .key = 'D'},
    {.item = MenuItem::ScheduleE, .text = "E SCHEDULE", .key = 'E'},
    {.item = MenuItem::ScheduleSE, .text = "SE SCHEDULE", .key = 'S'},
    {.item = MenuItem::LoadFile, .text = "LOAD FILE", .key = 'L'},
    {.item = MenuItem::FileSave, .text = "FILE SAVE", .key = 'F'},
    {.item = MenuItem::TaxReturnPrinted, .text = "TAX RETURN PRINTED", .key = 'T'},
    {.item = MenuItem::VariableListToPrinter, .text = "VARIABLE LIST TO PRINTER", .key = 'V'},
    {.item = MenuItem::ZeroAllVariables, .text = "ZERO ALL VARIABLES", .key = 'Z'},
    {.item = MenuItem::ReturnToDos, .text = "RETURN TO DOS", .key = 'R'},
    {.item = MenuItem::TaxTable, .text = "TAX TABLE", .key = 'T'},
    {.item = MenuItem::End, .text = "END", .key = 'E'},
});

inline constexpr int MenuItemCount = static_cast<int>(MenuItems.size());

namespace MenuChecks {
// Records stand in the order of the enum, which numbers the action slots,
// and each key is its text's first letter.
constexpr bool InOrderWithFirstLetters() {
    for (std::size_t k = 0; k < MenuItems.size(); ++k)
        if (static_cast<std::size_t>(MenuItems[k].item) != k + 1 || MenuItems[k].text.empty() ||
            MenuItems[k].key != MenuItems[k].text.front())
            return false;
    return true;
}
}  // namespace MenuChecks
static_assert(MenuItemCount == static_cast<int>(MenuItem::End));
static_assert(MenuChecks::InOrderWithFirstLetters());

}  // namespace tax1989
