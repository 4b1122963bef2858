// JSON strings of UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace tax1989 {

// The text as a JSON string, quoted, in UTF-8: a quote and a backslash
// escaped, and the control characters (U+0000 to U+001F, U+007F to U+009F);
// each byte that is not part of a valid UTF-8 character as \ufffd.
std::string JsonString(std::string_view text);

}  // namespace tax1989
