// The question before a step that cannot be undone: only "YES" goes on.
#include "session/Confirmation.h"

namespace tax1989 {

namespace {

// Compared case for case; the answer line has already dropped surrounding blanks.
constexpr std::string_view ConfirmingAnswer = "YES";
constexpr int QuestionRow = 12, QuestionColumn = 40;

}  // namespace

bool ConfirmedWithYes(Screen& screen, Cp437View question) {
    Console& console = screen.console;
    console.setColours(screen.colours.ActionText);
    console.clearScreen();
    console.placeCursor(QuestionRow, QuestionColumn);
    return console.askText(question) == ConfirmingAnswer;
}

}  // namespace tax1989
