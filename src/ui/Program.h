// The program's state, its attachment points and start-up.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/DataItems.h"
#include "model/LineCatalogue.h"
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
inline constexpr int MenuItemCount = static_cast<int>(MenuItem::End);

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
    // Run after the line catalogue, reading on from where it stopped.
    std::vector<std::function<void(DataItemReader&)>> tableLoaders;
    std::vector<std::function<void()>> menuEntrySteps;
    std::function<void()> failureHandler;
    MenuActions menuActions;
    std::function<void()> escAction;
    std::function<void()> helpAction;
};

// Everything of one run. The tables are filled at start-up and only read
// afterwards; values is the one return of the run.
struct ProgramState {
    explicit ProgramState(Platform& outside, int pageCount = 4)
        : platform(outside), console(outside.terminal, pageCount) {}

    Platform& platform;
    Console console;
    ColourScheme colours = ColourSet;
    KeyCodes keyCodes{};
    MenuItems menuItems;
    LineCatalogue catalogue;
    TaxTables taxTables;
    LineValues values{};
    bool helpDisabled = false;
    std::string currentFileName;
    // The return as last loaded or saved, the empty return until then: what
    // a return file already holds, so that one differing from it is not lost
    // when a signal ends the program.
    LineValues lastLoadedOrSaved{};
    Attachments attachments;
};

// Start-up, then the main menu until the leaving dialog ends the run.
// Returns the exit status.
int runProgram(ProgramState& state);

// Start-up's reading of the item list: the key names at its front are read
// and dropped first; the tables follow once the title screens have ended.
void SkipKeyNames(DataItemReader& reader);
// Menu texts, key codes and the line catalogue, then every table loader.
void LoadTables(ProgramState& state, DataItemReader& reader);

}  // namespace tax1989
