// Messages on standard error: every name and argument in them written so that no byte can drive the terminal.
#pragma once

#include <string>
#include <string_view>

namespace tax1989 {

// The text with every character that could act on a terminal, or break the
// message's line, written as an escape in the form a shell's $'...' quoting
// reads back: "\\" for a backslash; "\t", "\n" and "\r"; "\xHH" for any other
// byte below 0x20, for 0x7f and for every byte that is not part of a valid
// UTF-8 character; "\uHHHH" for the characters U+0080 to U+009F, the line and
// paragraph separators U+2028 and U+2029, and the invisible characters that
// change the direction of text (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069). Every other valid UTF-8 character stays as it is.
std::string EscapedForMessage(std::string_view text);

// A cell of an input for a message, in quotes: cut after 40 bytes, but not
// inside a UTF-8 character, "..." marking the cut. Its bytes stay as they
// are: the message's own escaping shows them.
std::string QuotedCell(std::string_view text);

// Writes "tax1989: ", the message escaped, and a line end to standard error.
void ReportOnStandardError(std::string_view message);

// The line ReportOnStandardError writes.
std::string MessageLine(std::string_view message);

}  // namespace tax1989
