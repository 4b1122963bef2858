// The question before a step that cannot be undone: only "YES" goes on.
#include "session/Confirmation.h"

#include "model/AsciiCase.h"

namespace tax1989 {

namespace {

// Compared in any case; the answer line has already dropped surrounding blanks.
constexpr std::string_view ConfirmingAnswer = "YES";
constexpr int QuestionRow = 12, QuestionColumn = 40;
// 41 characters from column 40: it ends in column 80, so nothing wraps.
constexpr std::string_view UnsavedWarning = "THE RETURN HAS CHANGES THAT ARE NOT SAVED";

}  // namespace

bool ConfirmedWithYes(Screen& screen, Cp437View question, bool unsaved) {
    Console& console = screen.console;
    console.setColours(screen.colours.ActionText);
    console.clearScreen();
    if (unsaved) console.writeAt(QuestionRow - 1, QuestionColumn, UnsavedWarning);
    console.placeCursor(QuestionRow, QuestionColumn);
    return SameIgnoringCase(console.askText(question), ConfirmingAnswer);
}

}  // namespace tax1989
