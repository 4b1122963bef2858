// The main menu's return-file actions: load, save and zero.
#pragma once

#include <string_view>

#include "files/FileReplacement.h"
#include "ui/Program.h"

namespace tax1989 {

// Menu item 10: all 256 amounts from the file, or none of them.
void LoadReturnFile(ProgramState& state);
// Menu item 11: the amounts to the file, replacing one of that name.
void SaveReturnFile(ProgramState& state, const ByteWriter& write = WriteAllBytes);
// Menu item 14: indexes 1 to 255 set to 0; the age count at index 0 stays.
// One key must not lose the whole return, so the item asks this first and
// zeroes only on "YES".
inline constexpr std::string_view ZeroQuestion = "YES, to zero the return";
void ZeroAllValues(ProgramState& state);

}  // namespace tax1989
