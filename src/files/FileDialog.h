// The file dialog before a load or save: the directory listing and the name question.
#pragma once

#include <string>
#include <string_view>

#include "files/NameMatching.h"
#include "model/CodePage437.h"
#include "ui/Screen.h"

namespace tax1989 {

// The answer with ".TAX" appended unless it already ends in ".TAX", in any case.
std::string CompletedFileName(std::string_view answer);

// Clears the screen, lists the current directory and asks for the name: the
// completed name, or empty when the answer is empty. The listing fills rows
// 1 to 19: the directory's absolute path, the whole names in columns (dot
// files hidden), the ".TAX" files in any case first, then other files, then
// subdirectories (marked "<DIR>"), each group sorted by name; "37 MORE -
// PgDn" when they do not fit one page; the free space and "Bytes free".
// Names show in code page 437, '?' for what it lacks. While it asks, PgDn
// and PgUp page through the listing, Up, Down (the wheel) and a click on a
// file put its name in the answer line, and Tab completes the typed text.
// A click on a directory, or Enter on its name (in any case) or on "..",
// lists that directory instead, and the name is asked there: the name
// given then begins with the way to it ("old/SMITH.TAX"). For a load, a
// file the listing shows, answered as shown, is given as it is, without
// ".TAX" added.
// A notice, when given, stands on the row above the question, at its right.
std::string RunFileDialog(Screen& screen, Cp437View notice = {}, NameUse use = NameUse::Save);

// After the name, when it holds another return: "SMITH.TAX EXISTS. REPLACE
// IT? (YES/NO)" on the row above the answer, the name shown by its end when
// long. True only for "yes" in any case.
bool ConfirmedReplace(Screen& screen, std::string_view name);

}  // namespace tax1989
