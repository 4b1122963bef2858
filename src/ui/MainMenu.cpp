// The main menu: its 17 items, the highlight bar, and the item a key takes.
#include "ui/MainMenu.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/AsciiCase.h"
#include "system/ActionFailure.h"
#include "ui/KeysWindow.h"
#include "ui/Program.h"
#include "ui/StatusLine.h"

namespace tax1989 {

namespace {

constexpr std::string_view MenuPromptText = "INPUT first letter  or use ARROWS and hit ENTER";
constexpr int FirstMenuRow = 6;  // item k stands on row k + 5
constexpr int MenuColumn = 10;

// The keys of the menu, as its window of keys lists them.
constexpr std::string_view MenuKeyLines[] = {
    "Down, Up         move the bar",
    "Enter            take the item under the bar",
    "a first letter   take the first item beginning with it",
    "a click          take the item clicked",
    "u                undo the last change to the return",
    "Ctrl+R           redo what was undone",
    "F2, Ctrl+S       save under the return's name",
    "F1               help",
    "?                these keys",
    "Ctrl+C, F10      the leaving question",
};
// Row 24 is the status row: an item added to the menu must not reach it.
static_assert(FirstMenuRow + MenuItemCount - 1 < StatusRow, "the menu's items stand above row 24");

// The record under bar position 1 to MenuItemCount.
const MenuEntry& EntryAt(int position) { return MenuItems[static_cast<std::size_t>(position - 1)]; }

void DrawMenuItem(Console& console, int position) {
    console.writeAt(position + FirstMenuRow - 1, MenuColumn, TableText(EntryAt(position).text), true);
}

// The selected item, drawn highlighted, with the terminal's cursor on it.
void DrawSelectedItem(Screen& screen, int position) {
    screen.console.setColours(screen.colours.MenuHighlight);
    DrawMenuItem(screen.console, position);
    screen.console.setFocus(position + FirstMenuRow - 1, MenuColumn);
}

// Moves the highlight bar one item up or down, wrapping at both ends.
void MoveBar(Screen& screen, int& selected, int step) {
    Console& console = screen.console;
    console.setColours(screen.colours.MenuText);
    DrawMenuItem(console, selected);
    selected += step;
    if (selected > MenuItemCount) selected = 1;
    if (selected < 1) selected = MenuItemCount;
    DrawSelectedItem(screen, selected);
}

// The first record whose key is the key pressed, or none. Only a
// one-character key press can match, a lower-case letter as its capital;
// extended keys choose nothing.
const MenuEntry* EntryByFirstCharacter(const KeyText& key) {
    KeyText typed = key;
    if (typed.size() == 1) typed[0] = AsciiUpper(typed[0]);
    for (const MenuEntry& entry : MenuItems)
        if (typed == OrdinaryKey(entry.key)) return &entry;
    return nullptr;
}

// The record a click falls on (its row, from its first character to its last), or none.
const MenuEntry* EntryAt(const MouseClick& click) {
    const int position = click.row - FirstMenuRow + 1;
    if (position < 1 || position > MenuItemCount) return nullptr;
    const MenuEntry& entry = EntryAt(position);
    const int length = static_cast<int>(entry.text.size());
    return click.column >= MenuColumn && click.column < MenuColumn + length ? &entry : nullptr;
}

// The keys a user of today tries to get out: they take "RETURN TO DOS",
// whose question still decides.
bool IsWayOut(const KeyText& key) { return key == OrdinaryKey(CtrlC) || key == ExtendedKey(ScanCode::F10); }

// What a key at the menu chose: an item, or else one of the menu's own keys.
struct MenuChoice {
    MenuItem item = MenuItem::Form1040Page1;
    const MenuKey* key = nullptr;
};

// The menu key that is the whole key pressed, or none.
const MenuKey* MenuKeyOf(const std::vector<MenuKey>& keys, const KeyText& key) {
    for (const MenuKey& menuKey : keys)
        if (menuKey.key == key) return &menuKey;
    return nullptr;
}

// Waits for keys until an item or a menu key is taken. The menu keys come
// last, so no item's letter is ever taken from it.
MenuChoice ChooseItem(Screen& screen, const FixedTables& tables, const std::function<void()>& help,
                      const std::vector<MenuKey>& menuKeys) {
    int selected = 1;
    for (;;) {
        const KeyText key = screen.console.readKey();
        switch (FindKeyEntry(tables.keyCodes, key, {KeyEntry::Down, KeyEntry::Up, KeyEntry::Enter})) {
        case KeyEntry::Down: MoveBar(screen, selected, +1); continue;
        case KeyEntry::Up: MoveBar(screen, selected, -1); continue;
        case KeyEntry::Enter: return {.item = EntryAt(selected).item};
        default: break;
        }
        if (IsWayOut(key)) return {.item = MenuItem::ReturnToDos};
        if (const auto click = MouseClickOf(key)) {
            if (const MenuEntry* entry = EntryAt(*click)) return {.item = entry->item};
            continue;
        }
        if (key == ExtendedKey(ScanCode::F1)) {
            // Help lays its box over a copy of the menu and puts it back as it was.
            if (help) help();
            continue;
        }
        if (key == OrdinaryKey('?')) {
            ShowKeysWindow(screen.console, screen.colours.ActionText, MenuKeyLines);
            continue;
        }
        if (const MenuEntry* entry = EntryByFirstCharacter(key)) return {.item = entry->item};
        if (const MenuKey* menuKey = MenuKeyOf(menuKeys, key)) return {.key = menuKey};
    }
}

// How the return stands as its attachment point says, or by its file name alone.
ReturnStanding StandingNow(const ProgramState& state) {
    if (const auto& standing = state.attachments.standing) return standing();
    return {.fileName = state.taxReturn.currentFileName};
}

void DrawMenu(Screen& screen, const StatusLine& status) {
    Console& console = screen.console;
    console.setColours(screen.colours.MenuText);
    console.clearScreen();
    for (int position = 1; position <= MenuItemCount; ++position) DrawMenuItem(console, position);
    DrawSelectedItem(screen, 1);
    DrawStatusLine(console, screen.colours, status, screen.colours.MenuText);
    console.setColours(screen.colours.MenuPrompt);
    console.writeAt(25, 16, MenuPromptText);
}

}  // namespace

void MainMenu(ProgramState& state) {
    Attachments& attachments = state.attachments;
    // Every failure from here to the next entry goes to the failure handler,
    // the recalculation and the form editor included.
    try {
        // The entry steps recalculate: an entry they put right is named all the same.
        const ReturnStanding before = StandingNow(state);
        for (const auto& step : attachments.menuEntrySteps) step();
        // What the last action had to say stands once, in place of the standing.
        const std::string notice = std::exchange(state.rowNotice, {});
        DrawMenu(state.screen,
                 notice.empty() ? StatusLineOf(AfterRecalculation(StandingNow(state), before)) : NoticeLine(notice));
        const MenuChoice choice = ChooseItem(state.screen, state.tables, attachments.helpAction, attachments.menuKeys);
        if (choice.key != nullptr) {
            // A menu key acts on the return without leaving the menu's screen.
            if (choice.key->action) choice.key->action();
            return;
        }
        state.screen.console.setColours(state.screen.colours.ActionText);
        if (const auto& action = attachments.menuActions[choice.item]) action();
    } catch (const ActionFailure& failure) {
        const auto* shown = dynamic_cast<const ShownFailure*>(&failure);
        if (attachments.failureHandler) attachments.failureHandler(shown != nullptr ? shown->what() : std::string());
    }
}

}  // namespace tax1989
