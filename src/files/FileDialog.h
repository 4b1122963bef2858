// The file dialog before a load or save: the directory listing and the name question.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ui/Program.h"

namespace tax1989 {

// One 18-column entry of the listing: the name before the last dot in 8
// columns, the dot and extension in 4, then "<DIR> " or six blanks. Longer
// parts are cut to fit.
std::string ListingEntry(std::string_view name, bool directory);

// Writes the listing of the current directory at the cursor: its absolute
// path, the entries four to a line (dot files hidden) with subdirectories
// first, then other files, then the ".TAX" files, each group sorted by name,
// then the free space and "Bytes free". Names show in code page 437, '?'
// for what it lacks. A listing longer than the screen scrolls.
void DirectoryListing(ProgramState& state);

// The answer with ".TAX" appended unless it already ends in ".TAX", in any case.
std::string CompletedFileName(std::string_view answer);

// The name as the file system takes it: a backslash separates directories.
std::filesystem::path FileSystemPath(std::string_view name);

// Asks for the file name at row 20, column 20. The completed name, or empty
// when the answer is empty.
std::string AskFileName(ProgramState& state);

// Clears the screen, lists the directory and asks for the name: the
// completed name, or empty when the answer is empty.
std::string RunFileDialog(ProgramState& state);

}  // namespace tax1989
