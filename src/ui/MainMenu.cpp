// The main menu: its 17 items, the highlight bar, and the item a key takes.
#include "ui/MainMenu.h"

#include "system/ActionFailure.h"
#include "ui/Program.h"

namespace tax1989 {

namespace {

constexpr std::string_view MenuPromptText = "INPUT first letter  or use ARROWS and hit ENTER";
constexpr int FirstMenuRow = 6;  // item k stands on row k + 5
constexpr int MenuColumn = 10;

void DrawMenuItem(Console& console, const MenuItems& menuItems, int item) {
    console.writeAt(item + FirstMenuRow - 1, MenuColumn, menuItems[item], true);
}

// Moves the highlight bar one item up or down, wrapping at both ends.
void MoveBar(Screen& screen, const MenuItems& menuItems, int& selected, int step) {
    Console& console = screen.console;
    const int count = menuItems.count;
    console.setColours(screen.colours.MenuText);
    DrawMenuItem(console, menuItems, selected);
    console.setColours(screen.colours.MenuHighlight);
    selected += step;
    if (selected > count) selected = 1;
    if (selected < 1) selected = count;
    DrawMenuItem(console, menuItems, selected);
}

// The item chosen by its first character, or 0. Only an exact one-character
// key press can match, so lower case and extended keys choose nothing.
int ItemByFirstCharacter(const MenuItems& menuItems, const KeyText& key) {
    for (int item = 1; item <= menuItems.count; ++item) {
        const std::string& text = menuItems[item];
        if (!text.empty() && key == text.substr(0, 1)) return item;
    }
    return 0;
}

// The keys a user of today tries to get out: they take "RETURN TO DOS",
// whose question still decides.
bool IsWayOut(const KeyText& key) { return key == OrdinaryKey(CtrlC) || key == ExtendedKey(ScanCode::F10); }

// Waits for keys until an item is taken.
MenuItem ChooseItem(Screen& screen, const FixedTables& tables) {
    int selected = 1;
    for (;;) {
        const KeyText key = screen.console.readKey();
        switch (FindKeyEntry(tables.keyCodes, key, {KeyEntry::Down, KeyEntry::Up, KeyEntry::Enter})) {
        case KeyEntry::Down: MoveBar(screen, tables.menuItems, selected, +1); continue;
        case KeyEntry::Up: MoveBar(screen, tables.menuItems, selected, -1); continue;
        case KeyEntry::Enter: return static_cast<MenuItem>(selected);
        default: break;
        }
        if (IsWayOut(key)) return MenuItem::ReturnToDos;
        if (const int item = ItemByFirstCharacter(tables.menuItems, key)) return static_cast<MenuItem>(item);
    }
}

void DrawMenu(Screen& screen, const MenuItems& menuItems) {
    Console& console = screen.console;
    console.setColours(screen.colours.MenuText);
    console.clearScreen();
    for (int item = 1; item <= menuItems.count; ++item) DrawMenuItem(console, menuItems, item);
    console.setColours(screen.colours.MenuHighlight);
    DrawMenuItem(console, menuItems, 1);
    console.setColours(screen.colours.MenuPrompt);
    console.writeAt(25, 16, MenuPromptText);
}

}  // namespace

void MainMenu(ProgramState& state) {
    Attachments& attachments = state.attachments;
    // Every failure from here to the next entry goes to the failure handler,
    // the recalculation and the form editor included.
    try {
        for (const auto& step : attachments.menuEntrySteps) step();
        DrawMenu(state.screen, state.tables.menuItems);
        const MenuItem item = ChooseItem(state.screen, state.tables);
        state.screen.console.setColours(state.screen.colours.ActionText);
        if (const auto& action = attachments.menuActions[item]) action();
    } catch (const ActionFailure&) {
        if (attachments.failureHandler) attachments.failureHandler();
    }
}

}  // namespace tax1989
