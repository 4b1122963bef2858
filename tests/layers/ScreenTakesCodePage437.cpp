// Compiled as part of the screen, this must build: ASCII literals and converted UTF-8 names are written.
#include <string>

#include "model/CodePage437.h"
#include "ui/Console.h"

namespace tax1989 {

void WriteName(Console& console, const std::string& utf8Name) {
    console.writeText("NAME ", false);
    console.writeText(ToCp437(utf8Name), true);
}

}  // namespace tax1989
