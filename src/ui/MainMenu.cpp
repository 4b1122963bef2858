// The main menu: its 17 items, the highlight bar, and the item a key takes.
#include "ui/MainMenu.h"

#include <optional>
#include <string>

#include "ui/StatusLine.h"

namespace tax1989 {

namespace {

constexpr std::string_view MenuPromptText = "INPUT first letter  or use ARROWS and hit ENTER";
constexpr int FirstMenuRow = 6;  // item k stands on row k + 5
constexpr int MenuColumn = 10;

// The record under bar position 1 to MenuItemCount.
const MenuEntry& EntryAt(int position) { return MenuItems[static_cast<std::size_t>(position - 1)]; }

// Moves the highlight bar one item up or down, wrapping at both ends.
void MoveBar(ProgramState& state, int& selected, int step) {
    Console& console = state.console;
    console.setColours(state.colours.MenuText);
    DrawMenuItem(state, selected);
    console.setColours(state.colours.MenuHighlight);
    selected += step;
    if (selected > MenuItemCount) selected = 1;
    if (selected < 1) selected = MenuItemCount;
    DrawMenuItem(state, selected);
}

// The first record whose key is the key pressed, or none. Only a
// one-character key press can match, a lower-case letter as its capital;
// extended keys choose nothing.
const MenuEntry* EntryByFirstCharacter(const KeyText& key) {
    KeyText typed = key;
    if (typed.size() == 1 && typed[0] >= 'a' && typed[0] <= 'z') typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
    for (const MenuEntry& entry : MenuItems)
        if (typed == OrdinaryKey(entry.key)) return &entry;
    return nullptr;
}

// The keys a user of today tries to get out: they take "RETURN TO DOS",
// whose question still decides.
bool IsWayOut(const KeyText& key) { return key == OrdinaryKey(CtrlC) || key == ExtendedKey(ScanCode::F10); }

// Waits for keys until an item is taken.
MenuItem ChooseItem(ProgramState& state) {
    int selected = 1;
    for (;;) {
        const KeyText key = state.console.readKey();
        switch (FindKeyEntry(state.keyCodes, key, {KeyEntry::Down, KeyEntry::Up, KeyEntry::Enter})) {
        case KeyEntry::Down: MoveBar(state, selected, +1); continue;
        case KeyEntry::Up: MoveBar(state, selected, -1); continue;
        case KeyEntry::Enter: return EntryAt(selected).item;
        default: break;
        }
        if (IsWayOut(key)) return MenuItem::ReturnToDos;
        if (key == ExtendedKey(ScanCode::F1)) {
            // Help lays its box over a copy of the menu and puts it back as it was.
            if (state.attachments.helpAction) state.attachments.helpAction();
            continue;
        }
        if (const MenuEntry* entry = EntryByFirstCharacter(key)) return entry->item;
    }
}

void DrawMenu(ProgramState& state, const std::string& check) {
    Console& console = state.console;
    console.setColours(state.colours.MenuText);
    console.clearScreen();
    for (int position = 1; position <= MenuItemCount; ++position) DrawMenuItem(state, position);
    console.setColours(state.colours.MenuHighlight);
    DrawMenuItem(state, 1);
    ReturnStanding standing = StandingOf(state.attachments.returnChanged, state.attachments.entryToCheck);
    if (standing.entryToCheck.empty()) standing.entryToCheck = check;
    DrawStatusLine(console, state.colours, StatusLineOf(state.currentFileName, standing), state.colours.MenuText);
    console.setColours(state.colours.MenuPrompt);
    console.writeAt(25, 16, MenuPromptText);
}

}  // namespace

void DrawMenuItem(ProgramState& state, int position) {
    state.console.writeAt(position + FirstMenuRow - 1, MenuColumn, EntryAt(position).text, true);
}

void MainMenu(ProgramState& state) {
    Attachments& attachments = state.attachments;
    // Every failure from here to the next entry goes to the failure handler,
    // the recalculation and the form editor included.
    try {
        // An entry that the recalculation puts right is named all the same.
        const std::string check = attachments.entryToCheck ? attachments.entryToCheck() : std::string();
        for (const auto& step : attachments.menuEntrySteps) step();
        DrawMenu(state, check);
        const MenuItem item = ChooseItem(state);
        state.console.setColours(state.colours.ActionText);
        if (const auto& action = attachments.menuActions[item]) action();
    } catch (const ActionFailure&) {
        if (attachments.failureHandler) attachments.failureHandler();
    }
}

}  // namespace tax1989
