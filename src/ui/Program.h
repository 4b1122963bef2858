// The program as the menu and start-up hold it: its parts and its attachment points.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "model/MenuItems.h"
#include "model/ReturnHistory.h"
#include "ui/FixedTables.h"
#include "ui/Platform.h"
#include "ui/ProgramExit.h"
#include "ui/Screen.h"

namespace tax1989 {

// The action of each menu item; an empty one does nothing.
class MenuActions {
public:
    std::function<void()>& operator[](MenuItem item) { return actions_[Slot(item)]; }
    const std::function<void()>& operator[](MenuItem item) const { return actions_[Slot(item)]; }

private:
    static std::size_t Slot(MenuItem item) { return static_cast<std::size_t>(item) - 1; }
    std::array<std::function<void()>, MenuItemCount> actions_;
};

// A key the menu takes itself besides its items: the whole key (an extended
// key never stands for the character that shares its code), and what it does
// before the menu is entered afresh.
struct MenuKey {
    KeyText key;
    std::function<void()> action;
};

// Filled once in app/ before runProgram; an empty slot does nothing.
struct Attachments {
    std::function<void()> titleScreenStep;
    std::vector<std::function<void()>> menuEntrySteps;
    // Given the words of a ShownFailure, empty for any other failure.
    std::function<void(const std::string& shown)> failureHandler;
    MenuActions menuActions;
    std::function<void()> escAction;
    std::function<void()> helpAction;
    // '?' on a form page, with the page and the line under the cursor.
    std::function<void(const FormPage& page, int line)> explainAction;
    // How the return stands now, for row 24 of the menu and the form pages:
    // asked once after each change. An empty slot gives the file name alone,
    // the return unchanged and with nothing to check.
    std::function<ReturnStanding()> standing;
    // Keys that no item's first letter takes: undo and redo at the menu.
    std::vector<MenuKey> menuKeys;
};

// One run, as the menu and start-up hold it: the three parts every other
// function is handed separately, and the attachment points.
struct ProgramState {
    explicit ProgramState(Platform& outside, int pageCount = 4)
        : platform(outside), screen(outside.terminal, pageCount) {}

    Platform& platform;
    Screen screen;
    FixedTables tables;
    EditedReturn taxReturn;  // the one return of the run
    ReturnHistory history;  // of taxReturn's changes, for undo and redo
    // What the last action has to say (UTF-8), shown once on row 24 of the
    // next menu in place of the standing; the menu clears it.
    std::string rowNotice;
    Attachments attachments;
};

}  // namespace tax1989
