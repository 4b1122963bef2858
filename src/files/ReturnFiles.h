// The main menu's file actions (load, save, zero) and the file dialog they share.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Program.h"

namespace tax1989 {

// Writes all the bytes to an open file descriptor or raises ActionFailure.
// Saving goes through this seam, so a test can make a write fail part-way.
using ByteWriter = std::function<void(int descriptor, std::string_view bytes)>;
void WriteAllBytes(int descriptor, std::string_view bytes);

// One 18-column entry of the listing: the name before the last dot in 8
// columns, the dot and extension in 4, then "<DIR> " or six blanks. Longer
// parts are cut to fit.
std::string ListingEntry(std::string_view name, bool directory);

// Writes the listing of the current directory at the cursor: its absolute
// path, the entries four to a line sorted by name (dot files hidden), then
// the free space and "Bytes free". A listing longer than the screen scrolls.
void DirectoryListing(ProgramState& state);

// The answer with ".TAX" appended unless it already ends in exactly ".TAX".
std::string CompletedFileName(std::string_view answer);

// The name as the file system takes it: a backslash separates directories.
std::filesystem::path FileSystemPath(std::string_view name);

// Asks for the file name at row 20, column 20. The completed name, or empty
// when the answer is empty.
std::string AskFileName(ProgramState& state);

// Makes the target hold exactly the bytes, or leaves it as it was: the bytes
// go to a new file beside it, which is flushed and then renamed over it. On
// failure no new file is left behind. A target this user may not write fails,
// as writing it in place would.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const ByteWriter& write = WriteAllBytes);

// Menu item 10: all 256 amounts from the file, or none of them.
void LoadReturnFile(ProgramState& state);
// Menu item 11: the amounts to the file, replacing one of that name.
void SaveReturnFile(ProgramState& state, const ByteWriter& write = WriteAllBytes);
// Menu item 14: indexes 1 to 255 set to 0; the age count at index 0 stays.
void ZeroAllValues(ProgramState& state);

}  // namespace tax1989
