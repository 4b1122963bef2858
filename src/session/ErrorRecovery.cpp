// The failure screen: the same three lines whatever failed.
#include "session/ErrorRecovery.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/AsciiCase.h"
#include "model/CodePage437.h"

namespace tax1989 {

namespace {

constexpr PlacedText FailureLines[] = {
    {.row = 15, .column = 20, .text = "AN ERROR WAS ENCOUNTERED"},
    {.row = 17, .column = 20, .text = "MOST LIKELY A BAD FILE NAME OR"},
    {.row = 19, .column = 20, .text = "A DRIVE OR THE PRINTER WASN'T READY"},
};

constexpr std::string_view ContinuePrompt = "HIT ENTER TO CONTINUE";
constexpr int ShownRow = 21;
constexpr int ShownColumn = 20;

}  // namespace

void recoverFromFailure(Console& console, std::string_view shown) {
    // The colours stay those in force when the action failed.
    console.clearScreen();
    for (const PlacedText& line : FailureLines) console.writeAt(line, true);
    if (!shown.empty()) {
        std::string upper(shown);
        for (char& c : upper) c = AsciiUpper(c);
        std::string line(ToCp437(upper).bytes());
        line.resize(std::min<std::size_t>(line.size(), PageColumns));
        // From the lines' column when it fits, else as far right as it fits.
        const int column = std::min(ShownColumn, PageColumns - static_cast<int>(line.size()) + 1);
        console.writeAt(ShownRow, column, Cp437View::Bytes(line));
    }
    console.placeCursor(23, 30);
    console.askToGoOn(ContinuePrompt);
}

}  // namespace tax1989
