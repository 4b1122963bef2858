// The explanation window: the text of a line's working in a box over a copy of the form page.
#include "screens/ExplanationWindow.h"

#include <algorithm>
#include <string_view>

#include "model/Invariant.h"
#include "tax/Explanation.h"
#include "ui/Console.h"

namespace tax1989 {

namespace {

// The form page's lines stand on rows 4 to 23; the box may cover any of the
// rows 3 to 24, the foot line stays in view.
constexpr int HighestBoxRow = 3;
constexpr int LowestBoxRow = 24;
constexpr int BoxLeft = 3;
constexpr int BoxWidth = 76;
constexpr int TextIndent = 2;
constexpr int TextWidth = BoxWidth - 2 * TextIndent;
constexpr int FirstLineRow = 4;
constexpr int LinesPerColumn = 20;
constexpr int ContinuationIndent = 4;
// A blank row above and below the text, and the row that says how to leave.
constexpr int RowsAroundText = 3;
constexpr int MostTextRows = LowestBoxRow - HighestBoxRow + 1 - RowsAroundText;
constexpr std::string_view FootText = "ESC OR ENTER TO CLOSE      ARROWS FOR THE NEXT OR PREVIOUS LINE";
constexpr std::string_view MoreText = "...";

int RowOfLine(const FormPage& page, int line) { return FirstLineRow + (line - page.firstIndex) % LinesPerColumn; }

// The first row of a box of `height` rows: below the explained line when it
// fits there, else above it, else from the top.
int BoxTopFor(int lineRow, int height) {
    if (lineRow + 1 + height - 1 <= LowestBoxRow) return lineRow + 1;
    if (lineRow - height >= HighestBoxRow) return lineRow - height;
    return HighestBoxRow;
}

void DrawBox(Console& console, const ColourScheme& colours, const std::vector<std::string>& text, int lineRow) {
    std::vector<std::string> rows = text;
    if (static_cast<int>(rows.size()) > MostTextRows) {
        rows.resize(static_cast<std::size_t>(MostTextRows));
        rows.back() = std::string(MoreText);
    }
    const int height = static_cast<int>(rows.size()) + RowsAroundText;
    const int top = BoxTopFor(lineRow, height);
    const std::string blank(static_cast<std::size_t>(BoxWidth), ' ');
    console.setColours(colours.ActionText);
    for (int row = top; row < top + height; ++row) console.writeAt(row, BoxLeft, Cp437View::Ascii(blank));
    for (std::size_t k = 0; k < rows.size(); ++k)
        console.writeAt(top + 1 + static_cast<int>(k), BoxLeft + TextIndent, Cp437View::Ascii(rows[k]));
    console.writeAt(top + height - 1, BoxLeft + TextIndent, FootText);
}

}  // namespace

std::vector<std::string> WindowRows(const std::string& explanation, int width) {
    TAX1989_INVARIANT(width > ContinuationIndent);
    std::vector<std::string> rows;
    std::string_view rest = explanation;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string indent;
        for (;;) {
            const auto room = static_cast<std::size_t>(width) - indent.size();
            if (line.size() <= room) {
                rows.push_back(indent + std::string(line));
                break;
            }
            std::size_t cut = line.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = room;
            rows.push_back(indent + std::string(line.substr(0, cut)));
            line.remove_prefix(cut);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            indent.assign(static_cast<std::size_t>(ContinuationIndent), ' ');
        }
    }
    return rows;
}

void ShowExplanation(Screen& screen, const FixedTables& tables, const LineValues& values, const FormPage& page,
                     int line) {
    if (screen.helpDisabled) return;
    TAX1989_INVARIANT(line >= page.firstIndex && line <= page.lastIndex);
    Console& console = screen.console;
    const int cursorRow = console.cursorRow();
    const int cursorColumn = std::min(console.cursorColumn(), PageColumns);
    const ColourTriplet colours = console.colours();
    const WorkedReturn worked = WorkReturn(values, tables.taxTables);

    for (;;) {
        // Each line's window stands over a fresh copy of the page.
        console.copyPage(NormalPage, HelpMenuPage);
        console.showPages(HelpMenuPage, HelpMenuPage);
        DrawBox(console, screen.colours, WindowRows(ExplainLine(worked, line), TextWidth), RowOfLine(page, line));
        const KeyText key = console.readKey();
        if (MouseClickOf(key) || key == OrdinaryKey(CtrlC)) break;
        const int entry = FindKeyEntry(tables.keyCodes, key);
        if (entry == KeyEntry::Esc || entry == KeyEntry::Enter) break;
        if (entry == KeyEntry::Down || entry == KeyEntry::Right)
            line = std::min(line + 1, static_cast<int>(page.lastIndex));
        if (entry == KeyEntry::Up || entry == KeyEntry::Left)
            line = std::max(line - 1, static_cast<int>(page.firstIndex));
    }

    // Page 1 was never written, so the form page needs no redrawing.
    console.showPages(NormalPage, NormalPage);
    console.setColours(colours);
    console.placeCursor(cursorRow, cursorColumn);
}

}  // namespace tax1989
