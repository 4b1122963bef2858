// The sheets a line printer makes of a printout: its byte stream laid out in rows and columns, in Unicode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/PrinterPort.h"
#include "model/CodePage437.h"

namespace tax1989 {

// The printer's sheet: its 80 columns at 10 characters an inch, 66 lines at
// 6 lines an inch, which is a sheet of US Letter 11 inches long.
inline constexpr int PrinterLines = 66;

// One sheet as the printer leaves it. Invariant: at most PrinterLines rows,
// each of at most PrinterColumns characters, none ending in a blank; rows
// after the last printed one are left out.
struct PrinterPage {
    std::vector<std::u32string> rows;
};

// The sheets of a code page 437 byte stream, as the printer prints it: CR
// back to column 1, LF a line down, a form feed a new sheet, a new sheet too
// after the 66th line; a character that fills column 80 is followed by the
// next on the line below; other control bytes print nothing; a character
// printed over another wins, a blank prints nothing. The empty sheet before
// the first form feed and the one after the last are not sheets of the
// printout and are left out.
std::vector<PrinterPage> PrinterPagesOf(Cp437View bytes);

// A name's characters as a document shows them: UTF-8 as itself, but each
// byte that is not valid UTF-8 (a name from a DOS or Latin-1 system) and each
// control character as the code page 437 character of its byte, so that
// nothing in a name is lost or acts as a control.
std::u32string NameCharacters(std::string_view name);

// The characters in UTF-8.
std::string Utf8Text(std::u32string_view characters);

// The sheets of a printout whose page headings carry the file name
// `headingName`, typed in UTF-8: each heading's name, which the printer got
// in code page 437 with '?' for what the code page lacks, in its own
// characters again, as NameCharacters gives them.
std::vector<PrinterPage> PrintoutPages(Cp437View bytes, std::string_view headingName);

}  // namespace tax1989
