// The form editor: draws one form page, moves the cursor among its input lines and types amounts into them.
#include "ui/FormEditor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/AsciiCase.h"
#include "model/Invariant.h"
#include "model/LineIdentifiers.h"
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
constexpr char ExplainKey = '?';

// The editor's own keys beyond the key-code table. Each is compared as the
// whole key: F2 is not the "<" that shares its code, nor a letter an
// extended key. None of them is a code of the table, so nothing the table
// does changes.
constexpr char UndoKey = 'u';
constexpr char RedoKey = '\x12';  // Ctrl+R
constexpr char SaveKey = '\x13';  // Ctrl+S, where the terminal passes it
constexpr char GoToKey = 'g';
constexpr char FindKey = '/';
constexpr char FindAgainKey = 'n';
constexpr std::string_view GoToPrompt = "GO TO LINE: ";
constexpr std::string_view FindPrompt = "FIND: ";
constexpr std::string_view CapNotice = "AMOUNTS STOP AT 999,999.99";

// The fixed text without the blanks that pad it in its field.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HoldsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start)
        if (SameIgnoringCase(text.substr(start, part.size()), part)) return true;
    return false;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Pages are told apart by what they are: the editor may be handed a copy.
bool SamePage(const FormPage& a, const FormPage& b) { return a.page == b.page; }

// The number of a page in menu order.
std::size_t NumberOfPage(const FormPage& page) {
    std::size_t number = 0;
    while (number + 1 < FormPages.size() && !SamePage(FormPages[number], page)) ++number;
    return number;
}

// The form page that holds a catalogue row, or none.
const FormPage* PageHolding(int index) {
    for (const FormPage& page : FormPages)
        if (index >= page.firstIndex && index <= page.lastIndex) return &page;
    return nullptr;
}

// The parts of a form page that no amount changes, as drawn on the cleared
// screen: the title, each line's number and label, the foot line. Laid out
// once for each page and each pair of colours, then copied, so that opening
// a page formats only its amounts.
struct PageTemplate {
    FormPageId page{};
    const void* catalogue = nullptr;
    std::uint8_t normal = 0;
    std::uint8_t protectedLine = 0;
    Page cells{};
};

// A page and colour scheme or two per page is what a session uses.
std::vector<PageTemplate>& PageTemplates() {
    static std::vector<PageTemplate> templates;
    return templates;
}

class FormEditor {
public:
    FormEditor(Screen& screen, const FixedTables& tables, LineValues& values, const FormPage& page,
               const FormEditorHooks& hooks)
        : screen_(screen), console_(screen.console), tables_(tables), values_(values), hooks_(hooks), page_(&page),
          lineCount_(page.lastIndex - page.firstIndex + 1) {}

    void run() {
        if (!drawFromTemplate()) {
            drawTitle();
            drawLinesAndCursor();
        }
        drawStatus();
        for (;;) {
            const KeyText key = console_.readKey();
            if (const auto click = MouseClickOf(key)) {
                moveTo(inputLineAt(*click));
                continue;
            }
            // Ctrl+C leaves as Enter does; Backspace and Delete take a key back.
            if (key == OrdinaryKey(CtrlC)) {
                leaveLine();
                return;
            }
            if (key == OrdinaryKey(BackspaceKey) || key == ExtendedKey(ScanCode::Delete)) {
                takeBack();
                continue;
            }
            // '?' as typed, not F5, whose scan code is the same 63.
            if (key == OrdinaryKey(ExplainKey)) {
                if (hooks_.explain) hooks_.explain(*page_, indexOf(cursor_));
                continue;
            }
            if (ownKey(key)) continue;
            const int entry = FindKeyEntry(tables_.keyCodes, key);
            switch (entry) {
            case KeyEntry::Right: moveTo(searchFrom(std::min(cursor_ + LinesPerColumn, lineCount_), -1)); break;
            case KeyEntry::Left: moveTo(searchFrom(std::max(cursor_ - LinesPerColumn, 1), +1)); break;
            case KeyEntry::Down: moveTo(searchFrom(std::min(cursor_ + 1, lineCount_), +1)); break;
            case KeyEntry::Up: moveTo(searchFrom(std::max(cursor_ - 1, 1), -1)); break;
            case KeyEntry::Enter: leaveLine(); return;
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
    // The keys of the editor's own beyond the key-code table; true when
    // the key was one of them.
    bool ownKey(const KeyText& key) {
        if (key == OrdinaryKey(UndoKey)) {
            stepHistory(hooks_.undo);
        } else if (key == OrdinaryKey(RedoKey)) {
            stepHistory(hooks_.redo);
        } else if (key == ExtendedKey(ScanCode::F2) || key == OrdinaryKey(SaveKey)) {
            save();
        } else if (key == OrdinaryKey(GoToKey)) {
            goToLine(askOnFootRow(GoToPrompt));
        } else if (key == OrdinaryKey(FindKey)) {
            const std::string text = askOnFootRow(FindPrompt);
            if (text.empty()) return true;
            findText_ = text;
            findNext();
        } else if (key == OrdinaryKey(FindAgainKey)) {
            findNext();
        } else {
            return false;
        }
        return true;
    }

    // The amount of the line under the cursor as it leaves: one step for
    // undo when it changed since the cursor came.
    void leaveLine() {
        const double now = valueOf(cursor_);
        if (now != arrived_ && hooks_.amountLeft)
            hooks_.amountLeft({.index = indexOf(cursor_), .before = arrived_, .after = now});
        arrived_ = now;
    }

    void stepHistory(const std::function<HistoryMove()>& step) {
        if (!step) return;
        leaveLine();
        const HistoryMove move = step();
        const FormPage* page = move.index >= 0 ? PageHolding(move.index) : nullptr;
        const bool here = page != nullptr && SamePage(*page, *page_);
        if (page != nullptr && !here && tables_.catalogue[move.index].computed == 0) {
            showPage(*page, move.index - page->firstIndex + 1);
        } else {
            drawAmounts();
            if (here && !isComputed(move.index - page_->firstIndex + 1)) moveTo(move.index - page_->firstIndex + 1);
        }
        drawStatus({}, move.text);
    }

    void save() {
        if (!hooks_.save) return;
        leaveLine();
        const std::string said = hooks_.save();
        // The name question, if asked, drew over the page.
        showPage(*page_, cursor_);
        drawStatus({}, said);
    }

    // The answer to a question on row 25 (UTF-8), the foot line back after it.
    std::string askOnFootRow(std::string_view prompt) {
        const ColourTriplet kept = console_.colours();
        console_.setColours(screen_.colours.NormalText);
        blankFootRow();
        console_.placeCursor(FootRow, 1);
        std::string answer = console_.askLine(Cp437View::Ascii(prompt));
        blankFootRow();
        console_.writeAt(FootRow, FootColumn, FootLine);
        console_.setColours(kept);
        return answer;
    }
    void blankFootRow() {
        console_.writeAt(FootRow, 1, Cp437View::Bytes(std::string(static_cast<std::size_t>(PageColumns), ' ')));
    }

    // A line's number text on this page ("37", "6a-e" in any case), or an
    // identifier of a line on any page ("sch_a_5").
    void goToLine(std::string_view answer) {
        answer = Trimmed(answer);
        if (answer.empty()) return;
        int index = -1;
        for (int position = 1; position <= lineCount_ && index < 0; ++position)
            if (SameIgnoringCase(Trimmed(tables_.catalogue[indexOf(position)].numberText), answer))
                index = indexOf(position);
        if (index < 0 && !AllDigits(answer)) {
            std::string lower(answer);
            for (char& c : lower) c = AsciiLower(c);
            if (const auto named = LineIndexNamed(lower)) index = *named;
        }
        const FormPage* page = index >= 0 ? PageHolding(index) : nullptr;
        if (page == nullptr) {
            drawStatus({}, "NO LINE " + std::string(answer) + " ON THIS PAGE OR BY THAT NAME", true);
            return;
        }
        const LineEntry& row = tables_.catalogue[index];
        if (row.computed != 0) {
            drawStatus({},
                       "LINE " + std::string(Trimmed(row.numberText)) + " " + std::string(Trimmed(row.label)) +
                           " IS COMPUTED: NOTHING TO TYPE",
                       true);
            return;
        }
        goTo(*page, index - page->firstIndex + 1);
        drawStatus();
    }

    // The next input line after the cursor, on this page and the pages
    // after it in menu order, then from the first page, whose label holds
    // the text in any case.
    void findNext() {
        if (findText_.empty()) {
            drawStatus({}, "NOTHING TO FIND AGAIN: / ASKS WHAT TO FIND", true);
            return;
        }
        const std::size_t pageNumber = NumberOfPage(*page_);
        const std::size_t pages = FormPages.size();
        // Every input line once, starting after the cursor and ending on it.
        for (std::size_t step = 0; step <= pages; ++step) {
            const FormPage& page = FormPages[(pageNumber + step) % pages];
            const int count = page.lastIndex - page.firstIndex + 1;
            const int from = step == 0 ? cursor_ + 1 : 1;
            const int to = step == pages ? cursor_ : count;
            for (int position = from; position <= to; ++position) {
                const LineEntry& row = tables_.catalogue[page.firstIndex + position - 1];
                if (row.computed != 0 || !HoldsIgnoringCase(row.label, findText_)) continue;
                const bool wrapped = pageNumber + step >= pages || step == pages;
                goTo(page, position);
                drawStatus({}, wrapped ? "FIND WENT ON FROM THE FIRST PAGE" : "");
                return;
            }
        }
        drawStatus({}, "NOT FOUND: " + findText_, true);
    }

    // The cursor on a line of this page or another.
    void goTo(const FormPage& page, int position) {
        leaveLine();
        if (SamePage(page, *page_))
            moveTo(position);
        else
            showPage(page, position);
    }

    // The page drawn afresh, the cursor on the given input line.
    void showPage(const FormPage& page, int position) {
        page_ = &page;
        lineCount_ = page.lastIndex - page.firstIndex + 1;
        drawnWidths_.fill(0);
        shownStatus_.reset();
        if (!drawFromTemplate()) {
            drawTitle();
            drawLinesAndCursor();
        }
        moveTo(position);
    }

    // Every amount of the page as the return now holds it, the cursor's line
    // with a fresh entry.
    void drawAmounts() {
        for (int position = 1; position <= lineCount_; ++position) drawAmount(position, lineColours(position));
        entry_ = AmountEntry();
        arrived_ = valueOf(cursor_);
        drawAmount(cursor_, screen_.colours.CursorField);
        console_.setColours(screen_.colours.NormalText);
    }

    // Position k (1..n) on the page: catalogue index, screen row and columns.
    int indexOf(int position) const {
        TAX1989_INVARIANT(position >= 1 && position <= lineCount_);
        return page_->firstIndex + position - 1;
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
        console_.writeText(TableText(page_->title), true);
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
        arrived_ = valueOf(cursor_);
        drawAmount(cursor_, screen_.colours.CursorField);
    }

    // The page at its entry, as drawTitle and drawLinesAndCursor draw it, but
    // from the template: false, nothing drawn, when an amount overflows its
    // field (it would cross the labels drawn after it).
    bool drawFromTemplate() {
        for (int position = 1; position <= lineCount_; ++position)
            if (FormatTemplate(AmountTemplate, {valueOf(position)}).size() != AmountTemplate.size()) return false;
        const std::uint8_t normal = AttributeOf(screen_.colours.NormalText);
        const std::uint8_t protectedLine = AttributeOf(screen_.colours.ProtectedLine);
        std::vector<PageTemplate>& templates = PageTemplates();
        auto found = std::find_if(templates.begin(), templates.end(), [&](const PageTemplate& t) {
            return t.page == page_->page && t.catalogue == &tables_.catalogue && t.normal == normal &&
                   t.protectedLine == protectedLine;
        });
        if (found == templates.end()) {
            drawTitle();
            console_.writeAt(FootRow, FootColumn, FootLine);
            for (int position = 1; position <= lineCount_; ++position) drawLabelPart(position);
            templates.push_back({.page = page_->page,
                                 .catalogue = &tables_.catalogue,
                                 .normal = normal,
                                 .protectedLine = protectedLine,
                                 .cells = console_.page(console_.activePage())});
        } else {
            console_.putCells(found->cells);
        }
        for (int position = 1; position <= lineCount_; ++position) drawAmount(position, lineColours(position));
        console_.setColours(screen_.colours.NormalText);
        cursor_ = searchFrom(1, +1);
        entry_ = AmountEntry();
        arrived_ = valueOf(cursor_);
        drawAmount(cursor_, screen_.colours.CursorField);
        return true;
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
        leaveLine();
        drawAmount(cursor_, screen_.colours.NormalText);
        cursor_ = position;
        entry_ = AmountEntry();
        arrived_ = valueOf(cursor_);
        drawAmount(cursor_, screen_.colours.CursorField);
    }

    // After each change of the return: its standing asked again, and row 24
    // drawn from it. `before`, the standing before a recalculation, names an
    // entry the recalculation put right.
    // A notice, when given, stands in place of the standing until the next
    // change.
    void drawStatus(const ReturnStanding& before = {}, std::string_view notice = {}, bool warning = false) {
        standing_ = hooks_.standing ? hooks_.standing() : ReturnStanding{};
        StatusLine line =
            notice.empty() ? StatusLineOf(AfterRecalculation(standing_, before)) : NoticeLine(notice, warning);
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

    void typeDigit(int digit) {
        const bool changed = entry_.digit(valueOf(cursor_), digit);
        if (!changed || !entry_.lastDigitCut()) {
            show(changed);
            return;
        }
        // The digit did not count in full: a sound and a word say so.
        console_.bell();
        drawAmount(cursor_, screen_.colours.CursorField);
        drawStatus({}, CapNotice, true);
    }
    void typePoint() { entry_.point(valueOf(cursor_)); }
    void typeMinus() { show(entry_.minus(valueOf(cursor_))); }
    void takeBack() { show(entry_.takeBack(valueOf(cursor_))); }

    void recalculate() {
        leaveLine();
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
    const FormPage* page_;  // the page shown, which a find or an undo may change
    int lineCount_;
    int cursor_ = 1;  // always an input line once the page is drawn
    AmountEntry entry_;
    double arrived_ = 0;  // the cursor's line's amount when the cursor came
    std::string findText_;  // as / last asked it (UTF-8)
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
