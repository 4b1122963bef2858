// The form editor: draws one form page, moves the cursor among its input lines and types amounts into them.
#include "ui/FormEditor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/Invariant.h"
#include "ui/StatusLine.h"

namespace tax1989 {
namespace {

// The editor knows every key-code entry: arrows, Enter, Esc, F1, ".", "-", digits.

constexpr int LinesPerColumn = 20;
constexpr int FirstLineRow = 4;
constexpr int LeftLineColumn = 5;
constexpr int RightLineColumn = 45;
// The amount stands after the number text, a blank, the label and a blank.
constexpr int AmountOffset = 25;

// A line is its label part, then its amount: together the line template
// "\\  \\ \\                 \\ ######.##".
constexpr std::string_view LabelTemplate = "\\  \\ \\                 \\ ";
constexpr std::string_view AmountTemplate = "######.##";
constexpr std::string_view Underline = "=============================";
constexpr std::string_view FootLine = "ENTER to return to menu    ESC to calculate   F1 for help";
constexpr int TitleColumn = 30;
constexpr int FootRow = 25;
constexpr int FootColumn = 10;
constexpr char BackspaceKey = '\b';

class FormEditor {
public:
    FormEditor(Screen& screen, const FixedTables& tables, LineValues& values, const FormPage& page,
               const FormEditorHooks& hooks)
        : screen_(screen), console_(screen.console), tables_(tables), values_(values), hooks_(hooks), page_(page),
          lineCount_(page.lastIndex - page.firstIndex + 1) {}

    void run() {
        drawTitle();
        drawLinesAndCursor();
        drawStatus();
        for (;;) {
            const KeyText key = console_.readKey();
            if (const auto click = MouseClickOf(key)) {
                moveTo(inputLineAt(*click));
                continue;
            }
            // Ctrl+C leaves as Enter does; Backspace and Delete take a key back.
            if (key == OrdinaryKey(CtrlC)) return;
            if (key == OrdinaryKey(BackspaceKey) || key == ExtendedKey(ScanCode::Delete)) {
                takeBack();
                continue;
            }
            const int entry = FindKeyEntry(tables_.keyCodes, key);
            switch (entry) {
            case KeyEntry::Right: moveTo(searchFrom(std::min(cursor_ + LinesPerColumn, lineCount_), -1)); break;
            case KeyEntry::Left: moveTo(searchFrom(std::max(cursor_ - LinesPerColumn, 1), +1)); break;
            case KeyEntry::Down: moveTo(searchFrom(std::min(cursor_ + 1, lineCount_), +1)); break;
            case KeyEntry::Up: moveTo(searchFrom(std::max(cursor_ - 1, 1), -1)); break;
            case KeyEntry::Enter: return;
            case KeyEntry::Esc: recalculate(); break;
            case KeyEntry::F1:
                // Help leaves the screen as it found it, so nothing is redrawn.
                if (hooks_.help) hooks_.help();
                break;
            case KeyEntry::Point: typePoint(); break;
            case KeyEntry::Minus: typeMinus(); break;
            case 0: break;  // a key the editor does not know
            default: typeDigit(entry - KeyEntry::Digit0); break;
            }
        }
    }

private:
    // Position k (1..n) on the page: catalogue index, screen row and columns.
    int indexOf(int position) const {
        TAX1989_INVARIANT(position >= 1 && position <= lineCount_);
        return page_.firstIndex + position - 1;
    }
    bool isComputed(int position) const { return tables_.catalogue[indexOf(position)].computed == 1; }
    double& valueOf(int position) { return values_[static_cast<std::size_t>(indexOf(position))]; }
    static int rowOf(int position) { return FirstLineRow + (position - 1) % LinesPerColumn; }
    static int lineColumnOf(int position) { return position <= LinesPerColumn ? LeftLineColumn : RightLineColumn; }
    static int amountColumnOf(int position) { return lineColumnOf(position) + AmountOffset; }

    void drawTitle() {
        console_.setColours(screen_.colours.NormalText);
        console_.clearScreen();
        console_.tabTo(TitleColumn);
        console_.writeText(TableText(page_.title), true);
        console_.tabTo(TitleColumn);
        console_.writeText(Underline, true);
        console_.writeText("", true);
    }

    // On entry and after Esc: foot line, every line, the cursor on the first
    // input line with a fresh entry. The title rows are left as they are.
    void drawLinesAndCursor() {
        console_.writeAt(FootRow, FootColumn, FootLine);
        for (int position = 1; position <= lineCount_; ++position) {
            drawLabelPart(position);
            drawAmount(position, lineColours(position));
            console_.setColours(screen_.colours.NormalText);
        }
        // Every page holds at least one input line, so the search succeeds.
        cursor_ = searchFrom(1, +1);
        entry_ = AmountEntry();
        drawAmount(cursor_, screen_.colours.CursorField);
    }

    const ColourTriplet& lineColours(int position) const {
        return isComputed(position) ? screen_.colours.ProtectedLine : screen_.colours.NormalText;
    }

    // The number text and label of a line, up to its amount field.
    void drawLabelPart(int position) {
        const LineEntry& row = tables_.catalogue[indexOf(position)];
        console_.setColours(lineColours(position));
        console_.placeCursor(rowOf(position), lineColumnOf(position));
        console_.writeFormatted(LabelTemplate, {TableText(row.numberText), TableText(row.label)}, false);
    }

    void drawAmount(int position, const ColourTriplet& colours) {
        // Through the template, which has no room check: an overflowing
        // amount runs on, across the row end, as the console wraps.
        const Cp437Text amount = FormatTemplate(AmountTemplate, {valueOf(position)});
        const int width = static_cast<int>(amount.size());
        int& drawnWidth = drawnWidths_[static_cast<std::size_t>(position)];
        if (drawnWidth > width) clearLeftover(position, width, drawnWidth);
        drawnWidth = width;
        console_.setColours(colours);
        console_.placeCursor(rowOf(position), amountColumnOf(position));
        console_.writeLaidOut(amount, false);
        // The terminal's cursor stands on the current field.
        if (position == cursor_) console_.setFocus(rowOf(position), amountColumnOf(position));
    }

    // The cells from..to (counted from the amount field's first cell, on
    // across the row end as the console wraps) that an earlier, wider amount
    // covered: blank again, and any line they fall on shows its own label
    // part again. Only the overflow form reaches past a field, and no other
    // amount reaches these cells.
    void clearLeftover(int position, int from, int to) {
        const int fieldCell = CellOf(rowOf(position), amountColumnOf(position));
        const int first = fieldCell + from;
        const int end = std::min(fieldCell + to, PageRows * PageColumns);
        console_.setColours(screen_.colours.NormalText);
        for (int cell = first; cell < end; ++cell)
            console_.writeAt(cell / PageColumns + 1, cell % PageColumns + 1, " ");
        for (int other = 1; other <= lineCount_; ++other) {
            const int lineCell = CellOf(rowOf(other), lineColumnOf(other));
            if (lineCell < end && first < lineCell + AmountOffset) drawLabelPart(other);
        }
    }
    static int CellOf(int row, int column) { return (row - 1) * PageColumns + column - 1; }

    // The input line a click falls on (from its number to the column before
    // the next column of lines, or the row's end), or 0: a computed line, or
    // none.
    int inputLineAt(const MouseClick& click) const {
        if (click.row < FirstLineRow || click.row >= FirstLineRow + LinesPerColumn || click.column < LeftLineColumn)
            return 0;
        const int position = click.row - FirstLineRow + 1 + (click.column >= RightLineColumn ? LinesPerColumn : 0);
        return position <= lineCount_ && !isComputed(position) ? position : 0;
    }

    // The first input line from start on in the given direction, or 0 when
    // the search leaves the page.
    int searchFrom(int start, int step) const {
        for (int position = start; position >= 1 && position <= lineCount_; position += step)
            if (!isComputed(position)) return position;
        return 0;
    }

    // A search that ends on a line, the cursor's own included, starts a fresh
    // entry there; one that leaves the page changes nothing.
    void moveTo(int position) {
        if (position == 0) return;
        drawAmount(cursor_, screen_.colours.NormalText);
        cursor_ = position;
        entry_ = AmountEntry();
        drawAmount(cursor_, screen_.colours.CursorField);
    }

    // After each change of the return: its standing asked again, and row 24
    // drawn from it. `before`, the standing before a recalculation, names an
    // entry the recalculation put right.
    void drawStatus(const ReturnStanding& before = {}) {
        standing_ = hooks_.standing ? hooks_.standing() : ReturnStanding{};
        StatusLine line = StatusLineOf(AfterRecalculation(standing_, before));
        // Nothing but this draws on row 24 while the page is up.
        if (line == shownStatus_) return;
        DrawStatusLine(console_, screen_.colours, line, screen_.colours.NormalText);
        shownStatus_ = std::move(line);
    }

    // Each key writes straight into the return; a changed amount is shown.
    void show(bool changed) {
        if (!changed) return;
        drawAmount(cursor_, screen_.colours.CursorField);
        drawStatus();
    }

    void typeDigit(int digit) { show(entry_.digit(valueOf(cursor_), digit)); }
    void typePoint() { entry_.point(valueOf(cursor_)); }
    void typeMinus() { show(entry_.minus(valueOf(cursor_))); }
    void takeBack() { show(entry_.takeBack(valueOf(cursor_))); }

    void recalculate() {
        console_.setColours(screen_.colours.NormalText);
        // The standing as last asked holds: every change since was drawn.
        const ReturnStanding before = std::move(standing_);
        if (hooks_.recalculate) hooks_.recalculate();
        drawLinesAndCursor();
        drawStatus(before);
    }

    Screen& screen_;
    Console& console_;
    const FixedTables& tables_;
    LineValues& values_;
    const FormEditorHooks& hooks_;
    const FormPage& page_;
    const int lineCount_;
    int cursor_ = 1;  // always an input line once the page is drawn
    AmountEntry entry_;
    ReturnStanding standing_;  // as last asked, after the last change
    std::optional<StatusLine> shownStatus_;  // row 24 as last drawn
    // How many cells each position's amount took when last drawn: nine, or
    // more for the overflow form. 0 before the first draw on the cleared page.
    std::array<int, 2 * LinesPerColumn + 1> drawnWidths_{};
};

}  // namespace

void EditFormPage(Screen& screen, const FixedTables& tables, LineValues& values, const FormPage& page,
                  const FormEditorHooks& hooks) {
    FormEditor(screen, tables, values, page, hooks).run();
}

}  // namespace tax1989
