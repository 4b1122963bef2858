// The program's state, its attachment points and start-up.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/KeyCodes.h"
#include "model/LineCatalogue.h"
#include "model/MenuItems.h"
#include "model/TaxTables.h"
#include "ui/Colours.h"
#include "ui/Console.h"
#include "ui/Keys.h"
#include "ui/Platform.h"

namespace tax1989 {

// Raised by a failing file, directory or printer operation; the running
// action is abandoned and the menu's failure handler takes over. It carries
// nothing that is shown to the user.
class ActionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the leaving dialog to end the program with the given status.
struct ProgramExit {
    int status = 0;
};

struct ProgramState;

// The action of each menu item; an empty one does nothing.
class MenuActions {
public:
    std::function<void()>& operator[](MenuItem item) { return actions_[Slot(item)]; }
    const std::function<void()>& operator[](MenuItem item) const { return actions_[Slot(item)]; }

private:
    static std::size_t Slot(MenuItem item) { return static_cast<std::size_t>(item) - 1; }
    std::array<std::function<void()>, MenuItemCount> actions_;
};

// Filled once in app/ before runProgram; an empty slot does nothing.
struct Attachments {
    std::function<void()> titleScreenStep;
    std::vector<std::function<void()>> menuEntrySteps;
    std::function<void()> failureHandler;
    MenuActions menuActions;
    std::function<void()> escAction;
    std::function<void()> helpAction;
    // How the return stands, for row 24 of the menu and the form pages; an
    // empty slot leaves the return unchanged and with nothing to check.
    std::function<bool()> returnChanged;
    std::function<std::string()> entryToCheck;
};

// Everything of one run. The tables are fixed at compile time; values is
// the one return of the run.
struct ProgramState {
    explicit ProgramState(Platform& outside, int pageCount = 4)
        : platform(outside), console(outside.terminal, pageCount) {}

    Platform& platform;
    Console console;
    ColourScheme colours = ColourSet;
    const KeyCodes& keyCodes = KeyCodeTable;
    const LineCatalogue& catalogue = Catalogue;
    const TaxTables& taxTables = TaxTables1989;
    LineValues values{};
    bool helpDisabled = false;
    std::string currentFileName;
    // The return as last loaded or saved, the empty return until then: what
    // a return file already holds, so that one differing from it is not lost
    // when a signal ends the program.
    LineValues lastLoadedOrSaved{};
    Attachments attachments;
};

// The answer to the colour question: asked at start-up, or given in advance.
enum class ColourChoice { Ask, Colour, Monochrome };

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
int runProgram(ProgramState& state, ColourChoice colours = ColourChoice::Ask);

}  // namespace tax1989
