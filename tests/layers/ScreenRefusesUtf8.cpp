// Compiled as part of the screen, this must fail: a UTF-8 name is not written without its conversion.
#include <string>

#include "ui/Console.h"

namespace tax1989 {

void WriteName(Console& console, const std::string& utf8Name) { console.writeText(utf8Name, true); }

}  // namespace tax1989
