// The main menu's return-file actions: load, save and zero.
#pragma once

#include <string>
#include <string_view>

#include "files/ReturnFile.h"
#include "model/EditedReturn.h"
#include "system/FileReplacement.h"
#include "ui/Screen.h"

namespace tax1989 {

// A whole return file read into memory, under the name it was read by.
struct LoadedReturn {
    std::string name;
    ReturnFileValues values{};
};

// Reads the file of the name a load asks for (as the dialog gives it), or
// the one file that matches it without case: all 256 amounts under the name of the
// file read, or ActionFailure whose text says why, without the name.
LoadedReturn ReadNamedReturnFile(const std::string& asked);
// Makes the read return the current one: its amounts, then its name.
void PutLoadedReturn(EditedReturn& taxReturn, const LoadedReturn& loaded);

// Menu item 10: all 256 amounts from the file, or none of them. A return
// with unsaved changes is said to have them above the question, as before
// any step that would lose them.
void LoadReturnFile(Screen& screen, EditedReturn& taxReturn, bool unsaved = false);
// Menu item 11: the amounts to the file, replacing one of that name (or
// the one that matches it without case, under its own name). A file that
// holds another return is replaced only once the user says yes; any other
// answer asks the name again. True when the return was saved.
bool SaveReturnFile(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write = WriteAllBytes);
// Whether saving under the (matched) name would replace a file that holds
// another return than the one last loaded or saved under that name: a file
// stands there, and either the return was not last loaded or saved under
// that name or the file no longer holds what was.
bool ReplacesAnotherReturn(const std::string& name, const EditedReturn& taxReturn);
// F2 on a form page: the return saved under its current name without a
// question, or through the save dialog for a new return (or one whose file
// now holds another). Row 24's words: "SAVED AS SMITH.TAX" (UTF-8), empty
// when nothing was saved.
std::string SaveUnderCurrentName(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write = WriteAllBytes);
// Menu item 14: indexes 1 to 255 set to 0; the age count at index 0 stays.
// One key must not lose the whole return, so the item asks this first and
// zeroes only on "YES".
inline constexpr std::string_view ZeroQuestion = "YES, to zero the return";
void ZeroAllValues(LineValues& values);

}  // namespace tax1989
