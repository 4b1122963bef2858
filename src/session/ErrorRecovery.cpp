// The failure screen: the same three lines whatever failed.
#include "session/ErrorRecovery.h"

#include <string_view>

namespace tax1989 {

namespace {

constexpr PlacedText FailureLines[] = {
    {.row = 15, .column = 20, .text = "AN ERROR WAS ENCOUNTERED"},
    {.row = 17, .column = 20, .text = "MOST LIKELY A BAD FILE NAME OR"},
    {.row = 19, .column = 20, .text = "A DRIVE OR THE PRINTER WASN'T READY"},
};

constexpr std::string_view ContinuePrompt = "HIT ENTER TO CONTINUE";

}  // namespace

void recoverFromFailure(Console& console) {
    // The colours stay those in force when the action failed.
    console.clearScreen();
    for (const PlacedText& line : FailureLines) console.writeAt(line, true);
    console.placeCursor(23, 30);
    console.askToGoOn(ContinuePrompt);
}

}  // namespace tax1989
