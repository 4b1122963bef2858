// The question before a step that cannot be undone: only "YES" goes on.
#include "session/Confirmation.h"

namespace tax1989 {

namespace {

// Compared in any case; the answer line has already dropped surrounding blanks.
constexpr std::string_view ConfirmingAnswer = "YES";
constexpr int QuestionRow = 12, QuestionColumn = 40;
// 41 characters from column 40: it ends in column 80, so nothing wraps.
constexpr std::string_view UnsavedWarning = "THE RETURN HAS CHANGES THAT ARE NOT SAVED";

}  // namespace

bool IsYes(std::string_view answer) {
    if (answer.size() != ConfirmingAnswer.size()) return false;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const char c = answer[i] >= 'a' && answer[i] <= 'z' ? static_cast<char>(answer[i] - 'a' + 'A') : answer[i];
        if (c != ConfirmingAnswer[i]) return false;
    }
    return true;
}

bool ConfirmedWithYes(Screen& screen, Cp437View question, bool unsaved) {
    Console& console = screen.console;
    console.setColours(screen.colours.ActionText);
    console.clearScreen();
    if (unsaved) console.writeAt(QuestionRow - 1, QuestionColumn, UnsavedWarning);
    console.placeCursor(QuestionRow, QuestionColumn);
    return IsYes(console.askText(question));
}

}  // namespace tax1989
