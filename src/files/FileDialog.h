// The file dialog before a load or save: the directory listing and the name question.
#pragma once

#include <string>
#include <string_view>

#include "files/NameMatching.h"
#include "model/CodePage437.h"
#include "ui/Screen.h"

namespace tax1989 {

// Clears the screen, lists the current directory and asks for the name: the
// name a load asks for (AskedFileName) or a save's completed name
// (CompletedFileName), or empty when the answer is empty. The listing fills rows
// 1 to 19: the directory's absolute path, the whole names in columns (dot
// files hidden), the ".TAX" files in any case first, then other files, then
// subdirectories (marked "<DIR>"), each group sorted by name; "37 MORE -
// PgDn" when they do not fit one page; the free space and "Bytes free".
// Names show in code page 437, '?' for what it lacks. While it asks, PgDn
// and PgUp page through the listing, Up, Down (the wheel) and a click on a
// file put its name in the answer line, and Tab completes the typed text.
// The answer line holds the name's very bytes, a byte that no key types
// shown as its escape, so that every file listed loads when picked; a file
// whose name no answer could give back is not listed. A directory that
// cannot be read is listed as "THE FOLDER CANNOT BE LISTED", and the name
// is asked all the same.
// A click on a directory, or Enter on its name (in any case) or on "..",
// lists that directory instead, and the name is asked there: the name
// given then begins with the way to it ("old/SMITH.TAX"). For a load, a
// file the listing shows, answered as shown, is given as it is, without
// ".TAX" added.
// A notice, when given, stands on the row above the question, at its right.
std::string RunFileDialog(Screen& screen, NameUse use, Cp437View notice = {});

// After the name, when it holds another return: "SMITH.TAX EXISTS. REPLACE
// IT? (YES/NO)" on the row above the answer, the name shown by its end when
// long. True only for "yes" in any case.
bool ConfirmedReplace(Screen& screen, std::string_view name);

}  // namespace tax1989
