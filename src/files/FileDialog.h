// The file dialog before a load or save: the directory listing and the name question.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ui/Console.h"

namespace tax1989 {

// One 18-column entry of the listing, from the name's code page 437 bytes
// (a byte a column): the name before the last dot in 8 columns, the dot and
// extension in 4, then "<DIR> " or six blanks. Longer parts are cut to fit.
std::string ListingEntry(std::string_view name, bool directory);

// Writes the listing of the current directory at the cursor: its absolute
// path, the entries four to a line (dot files hidden) with subdirectories
// first, then other files, then the ".TAX" files, each group sorted by name,
// then the free space and "Bytes free". Names show in code page 437, '?'
// for what it lacks. A listing longer than the screen scrolls.
void DirectoryListing(Console& console);

// The answer with ".TAX" appended unless it already ends in exactly ".TAX".
std::string CompletedFileName(std::string_view answer);

// The name as the file system takes it: a backslash separates directories.
std::filesystem::path FileSystemPath(std::string_view name);

// Clears the screen, lists the directory and asks for the name: the
// completed name, or empty when the answer is empty.
std::string RunFileDialog(Console& console);

}  // namespace tax1989
