// The main menu: its 17 items, the highlight bar, and the item a key takes.
#include "ui/MainMenu.h"

namespace tax1989 {

namespace {

constexpr std::string_view MenuPromptText = "INPUT first letter  or use ARROWS and hit ENTER";
constexpr int FirstMenuRow = 6;  // item k stands on row k + 5
constexpr int MenuColumn = 10;

// Moves the highlight bar one item up or down, wrapping at both ends.
void MoveBar(ProgramState& state, int& selected, int step) {
    Console& console = state.console;
    const int count = state.menuItems.count;
    console.setColours(state.colours.MenuText);
    DrawMenuItem(state, selected);
    console.setColours(state.colours.MenuHighlight);
    selected += step;
    if (selected > count) selected = 1;
    if (selected < 1) selected = count;
    DrawMenuItem(state, selected);
}

// The item chosen by its first character, or 0. Only an exact one-character
// key press can match, so lower case and extended keys choose nothing.
int ItemByFirstCharacter(const ProgramState& state, const KeyText& key) {
    for (int item = 1; item <= state.menuItems.count; ++item) {
        const std::string& text = state.menuItems[item];
        if (!text.empty() && key == text.substr(0, 1)) return item;
    }
    return 0;
}

// The item a click falls on (its row, from its first character to its last), or 0.
int ItemAt(const ProgramState& state, const MouseClick& click) {
    const int item = click.row - FirstMenuRow + 1;
    if (item < 1 || item > state.menuItems.count) return 0;
    const int length = static_cast<int>(state.menuItems[item].size());
    return click.column >= MenuColumn && click.column < MenuColumn + length ? item : 0;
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
        case KeyEntry::Enter: return static_cast<MenuItem>(selected);
        default: break;
        }
        if (IsWayOut(key)) return MenuItem::ReturnToDos;
        if (const auto click = MouseClickOf(key)) {
            if (const int item = ItemAt(state, *click)) return static_cast<MenuItem>(item);
            continue;
        }
        if (const int item = ItemByFirstCharacter(state, key)) return static_cast<MenuItem>(item);
    }
}

void DrawMenu(ProgramState& state) {
    Console& console = state.console;
    console.setColours(state.colours.MenuText);
    console.clearScreen();
    for (int item = 1; item <= state.menuItems.count; ++item) DrawMenuItem(state, item);
    console.setColours(state.colours.MenuHighlight);
    DrawMenuItem(state, 1);
    console.setColours(state.colours.MenuPrompt);
    console.writeAt(25, 16, MenuPromptText);
}

}  // namespace

void DrawMenuItem(ProgramState& state, int item) {
    state.console.writeAt(item + FirstMenuRow - 1, MenuColumn, state.menuItems[item], true);
}

void MainMenu(ProgramState& state) {
    Attachments& attachments = state.attachments;
    // Every failure from here to the next entry goes to the failure handler,
    // the recalculation and the form editor included.
    try {
        for (const auto& step : attachments.menuEntrySteps) step();
        DrawMenu(state);
        const MenuItem item = ChooseItem(state);
        state.console.setColours(state.colours.ActionText);
        if (const auto& action = attachments.menuActions[item]) action();
    } catch (const ActionFailure&) {
        if (attachments.failureHandler) attachments.failureHandler();
    }
}

}  // namespace tax1989
