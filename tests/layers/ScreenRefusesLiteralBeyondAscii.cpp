// Compiled as part of the screen, this must fail: a literal beyond ASCII would be UTF-8 bytes on the screen.
#include "ui/Console.h"

namespace tax1989 {

void WriteName(Console& console) { console.writeText("M\u00fcller", true); }

}  // namespace tax1989
