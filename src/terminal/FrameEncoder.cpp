// Diffed ECMA-48 output of frames: cursor moves, SGR colours, erases and code page 437 glyphs.
#include "terminal/FrameEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "model/CodePage437.h"
#include "model/Invariant.h"

namespace tax1989 {

namespace {

// Rows are compared as bytes.
static_assert(sizeof(Cell) == 2 && sizeof(Page) == std::size_t{PageRows} * PageColumns * 2);

// The ANSI colour number of each palette colour 0..7 (blue and red, cyan and
// brown swap places; brown is ANSI yellow).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view EraseToLineEnd = "\x1b[K";
constexpr std::string_view EraseBelow = "\x1b[J";
constexpr std::string_view EraseScreen = "\x1b[2J";
constexpr std::string_view ResetAttributes = "\x1b[0m";

// A short byte sequence built on the stack: a cursor move or an SGR.
struct Sequence {
    std::array<char, 48> bytes{};
    std::size_t size = 0;

    Sequence& add(char c) {
        bytes[size++] = c;
        return *this;
    }
    Sequence& add(std::string_view text) {
        for (char c : text) add(c);
        return *this;
    }
    Sequence& number(int value) {
        const auto result = std::to_chars(bytes.data() + size, bytes.data() + bytes.size(), value);
        size = static_cast<std::size_t>(result.ptr - bytes.data());
        return *this;
    }
    // CSI n final, with n left out when it is 1.
    Sequence& control(int count, char final) {
        add("\x1b[");
        if (count != 1) number(count);
        return add(final);
    }
    std::string_view view() const { return {bytes.data(), size}; }
};

int DigitCount(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

// CSI n final, with n left out when it is 1.
int ControlSize(int count) { return 3 + (count == 1 ? 0 : DigitCount(count)); }

// A cursor move: absolute (CUP), or first along the current row and then up
// or down, which keeps the column.
struct Move {
    enum class Along : std::uint8_t { Stay, Forward, Backspaces, Back, Return, ReturnForward, ToColumn };
    enum class Vertical : std::uint8_t { Stay, LineFeeds, Down, Up, ToRow };
    bool absolute = true;
    Along along = Along::Stay;
    Vertical vertical = Vertical::Stay;
    int size = 0;
};

// The shortest way from (fromRow, fromColumn) to (row, column); a zero
// coordinate is unknown. Absolute CUP always works. From a known row the move
// may also be made in two steps: first along the current row (relative from
// a known column, or CR, or CHA), then up or down. LF goes only downwards
// and never from the last row, so nothing scrolls.
Move ShortestMove(int fromRow, int fromColumn, int row, int column) {
    Move best;
    best.size = 3 + (row != 1 || column != 1 ? DigitCount(row) + (column != 1 ? 1 + DigitCount(column) : 0) : 0);
    if (fromRow == 0) return best;

    Move::Vertical vertical = Move::Vertical::Stay;
    int verticalSize = 0;
    if (row > fromRow && row - fromRow <= 4) {
        vertical = Move::Vertical::LineFeeds;
        verticalSize = row - fromRow;
    } else if (row != fromRow) {
        const int relative = ControlSize(row > fromRow ? row - fromRow : fromRow - row);
        const int absolute = 3 + DigitCount(row);
        vertical = absolute < relative ? Move::Vertical::ToRow
                   : row > fromRow     ? Move::Vertical::Down
                                       : Move::Vertical::Up;
        verticalSize = std::min(absolute, relative);
    }
    const auto consider = [&](Move::Along along, int alongSize) {
        if (alongSize + verticalSize < best.size)
            best = Move{.absolute = false, .along = along, .vertical = vertical, .size = alongSize + verticalSize};
    };
    if (fromColumn == column)
        consider(Move::Along::Stay, 0);
    else if (fromColumn != 0 && column > fromColumn)
        consider(Move::Along::Forward, ControlSize(column - fromColumn));
    else if (fromColumn != 0 && fromColumn - column <= 3)
        consider(Move::Along::Backspaces, fromColumn - column);
    else if (fromColumn != 0)
        consider(Move::Along::Back, ControlSize(fromColumn - column));
    if (column == 1)
        consider(Move::Along::Return, 1);
    else
        consider(Move::Along::ReturnForward, 1 + ControlSize(column - 1));
    consider(Move::Along::ToColumn, 3 + DigitCount(column));
    return best;
}

void AppendMove(std::string& out, const Move& move, int fromRow, int fromColumn, int row, int column) {
    Sequence s;
    if (move.absolute) {
        s.add("\x1b[");
        if (row != 1 || column != 1) {
            s.number(row);
            if (column != 1) s.add(';').number(column);
        }
        out.append(s.add('H').view());
        return;
    }
    switch (move.along) {
    case Move::Along::Stay: break;
    case Move::Along::Forward: s.control(column - fromColumn, 'C'); break;
    case Move::Along::Backspaces:
        for (int k = column; k < fromColumn; ++k) s.add('\b');
        break;
    case Move::Along::Back: s.control(fromColumn - column, 'D'); break;
    case Move::Along::Return: s.add('\r'); break;
    case Move::Along::ReturnForward: s.add('\r').control(column - 1, 'C'); break;
    case Move::Along::ToColumn: s.add("\x1b[").number(column).add('G'); break;
    }
    switch (move.vertical) {
    case Move::Vertical::Stay: break;
    case Move::Vertical::LineFeeds:
        for (int r = fromRow; r < row; ++r) s.add('\n');
        break;
    case Move::Vertical::Down: s.control(row - fromRow, 'B'); break;
    case Move::Vertical::Up: s.control(fromRow - row, 'A'); break;
    case Move::Vertical::ToRow: s.add("\x1b[").number(row).add('d'); break;
    }
    out.append(s.view());
}

// Blank and NUL both show as U+0020: a cell that shows nothing but its background.
bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 7; }

// What comparing cells looks at: the character and colours, or for a blank
// (of either blank character) its background alone, as the key of a blank
// with only that background. NUL never starts a key, so 0 is no key: a cell
// of which nothing is known.
using Key = std::uint16_t;
constexpr Key NoKey = 0;
constexpr Key BlankKey(int background) { return static_cast<Key>(' ' << 8 | background << 4); }
bool IsBlankKey(Key key) { return key >> 8 == ' '; }
Key KeyOf(const Cell& cell) {
    const Key text = static_cast<Key>(cell.character << 8 | cell.attribute);
    return IsBlank(cell.character) ? BlankKey(BackgroundOf(cell.attribute)) : text;
}

std::size_t GlyphSize(std::uint8_t character) {
    return character >= 0x20 && character < 0x7F ? 1 : CodePage437Glyph(character).size();
}

// Rows are compared four cells at a time.
using Row = std::array<Cell, PageColumns>;
constexpr int CellsPerWord = sizeof(std::uint64_t) / sizeof(Cell);
constexpr int RowWords = PageColumns / CellsPerWord;
static_assert(PageColumns % CellsPerWord == 0);
std::uint64_t WordOf(const Row& row, int index) {
    std::uint64_t value;
    std::memcpy(&value, row.data() + static_cast<std::ptrdiff_t>(index) * CellsPerWord, sizeof value);
    return value;
}

// The first and last columns where two rows that differ do so, and how many
// of their words of four cells differ.
struct Stretch {
    int first = PageColumns;
    int last = -1;
    int words = 0;
};
Stretch ChangedStretch(const Row& now, const Row& before) {
    int low = 0;
    while (low < RowWords && WordOf(now, low) == WordOf(before, low)) ++low;
    if (low == RowWords) return {};
    int high = RowWords - 1;
    while (WordOf(now, high) == WordOf(before, high)) --high;
    Stretch stretch{.first = low * CellsPerWord, .last = high * CellsPerWord + CellsPerWord - 1, .words = 0};
    for (int word = low; word <= high; ++word) stretch.words += WordOf(now, word) != WordOf(before, word) ? 1 : 0;
    while (now[static_cast<std::size_t>(stretch.first)] == before[static_cast<std::size_t>(stretch.first)])
        ++stretch.first;
    while (now[static_cast<std::size_t>(stretch.last)] == before[static_cast<std::size_t>(stretch.last)])
        --stretch.last;
    return stretch;
}

// The colours a cleared screen is given: those of the blank that ends the
// page, on every screen of the program its main colours, or else of the
// commonest blank.
std::uint8_t ClearingAttribute(const Page& page) {
    const Cell& last = page[PageRows - 1][PageColumns - 1];
    if (IsBlank(last.character)) return last.attribute;
    std::array<int, 256> counts{};
    for (const auto& row : page)
        for (const Cell& cell : row) counts[cell.attribute] += IsBlank(cell.character) ? 1 : 0;
    return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The notice's words set in lines no wider than the terminal.
std::vector<std::string> NoticeLines(int width) {
    std::vector<std::string> lines;
    std::string_view rest = SmallTerminalNotice;
    std::string line;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        std::string word(rest.substr(0, std::min<std::size_t>(end, static_cast<std::size_t>(width))));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(width)) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

FrameEncoder::FrameEncoder(int colourCount, bool backgroundColourErase)
    : eightColours_(colourCount < 16), backgroundColourErase_(backgroundColourErase) {}

void FrameEncoder::forget() {
    pageKnown_ = false;
    penKnown_ = false;
    penAttribute_ = -1;
    row_ = column_ = 0;
    cursorShown_ = -1;
}

FrameEncoder::Pen FrameEncoder::penOf(std::uint8_t attribute) const {
    const AttributeParts parts = PartsOf(attribute);
    return Pen{.foreground = parts.foreground, .background = parts.background, .blink = parts.blink};
}

int FrameEncoder::borderBackground() const { return eightColours_ ? border_ & 7 : border_ & 15; }

FrameEncoder::Pen FrameEncoder::borderPen(std::int16_t border) const {
    // The pen as it is, only its background in the border colour.
    Pen pen = penKnown_ ? pen_ : Pen{};
    pen.background = static_cast<std::uint8_t>(eightColours_ ? border & 7 : border & 15);
    return pen;
}

void FrameEncoder::setPen(const Pen& pen) {
    penAttribute_ = -1;
    if (penKnown_ && pen == pen_) return;
    auto foreground = [this](Sequence& s, int colour) {
        const int ansi = AnsiColour[static_cast<std::size_t>(colour & 7)];
        s.number((colour >= 8 && !eightColours_ ? 90 : 30) + ansi);
    };
    auto background = [](Sequence& s, int colour) {
        s.number((colour >= 8 ? 100 : 40) + AnsiColour[static_cast<std::size_t>(colour & 7)]);
    };
    auto separate = [](Sequence& s) {
        if (s.bytes[s.size - 1] != '[') s.add(';');
    };
    const bool bold = eightColours_ && pen.foreground >= 8;

    // From the reset state every attribute is named.
    Sequence reset;
    reset.add("\x1b[0;");
    if (bold) reset.add("1;");
    foreground(reset, pen.foreground);
    reset.add(';');
    background(reset, pen.background);
    if (pen.blink) reset.add(";5");
    reset.add('m');

    Sequence best = reset;
    if (penKnown_) {
        Sequence change;
        change.add("\x1b[");
        const bool wasBold = eightColours_ && pen_.foreground >= 8;
        if (wasBold != bold) {
            separate(change);
            change.add(bold ? "1" : "22");
        }
        const bool colourChanged =
            eightColours_ ? (pen.foreground & 7) != (pen_.foreground & 7) : pen.foreground != pen_.foreground;
        if (colourChanged) {
            separate(change);
            foreground(change, pen.foreground);
        }
        if (pen.background != pen_.background) {
            separate(change);
            background(change, pen.background);
        }
        if (pen.blink != pen_.blink) {
            separate(change);
            change.add(pen.blink ? "5" : "25");
        }
        change.add('m');
        if (change.size < best.size) best = change;
    }
    out_.append(best.view());
    pen_ = pen;
    penKnown_ = true;
}

void FrameEncoder::moveTo(int row, int column) {
    if (row == row_ && column == column_) return;
    AppendMove(out_, ShortestMove(row_, column_, row, column), row_, column_, row, column);
    row_ = row;
    column_ = column;
}

bool FrameEncoder::shows(int row, int column, const Cell& cell, bool exact) const {
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (!exact) return keys_[r][c] == KeyOf(cell);
    if (known_[r][c] != Known::Exactly) return false;
    const Cell& shown = shown_[r][c];
    return shown == cell || (IsBlank(shown.character) && IsBlank(cell.character) && shown.attribute == cell.attribute);
}

void FrameEncoder::putCell(int row, int column, const Cell& cell, bool exact) {
    Cell& shown = shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell.attribute == penAttribute_ && cell.character >= 0x20 && cell.character < 0x7F) {
        // The common case: plain text in the colours already set.
        out_.push_back(static_cast<char>(cell.character));
        shown = cell;
    } else if (IsBlank(cell.character) && !exact && penKnown_ && pen_.background == BackgroundOf(cell.attribute)) {
        // Any pen of the right background writes this blank.
        out_.push_back(' ');
        const int blink = pen_.blink ? 0x80 : 0;
        shown =
            Cell{cell.character, static_cast<std::uint8_t>(blink | (pen_.background << 4) | (pen_.foreground & 0x0F))};
    } else {
        if (cell.attribute != penAttribute_) {
            setPen(penOf(cell.attribute));
            penAttribute_ = cell.attribute;
        }
        if (cell.character >= 0x20 && cell.character < 0x7F)
            out_.push_back(static_cast<char>(cell.character));
        else
            out_.append(CodePage437Glyph(cell.character));
        shown = cell;
    }
    known_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = Known::Exactly;
    keys_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = KeyOf(shown);
    // Writing the terminal's last column leaves the cursor waiting to wrap,
    // where terminals differ; treat its column as unknown.
    if (column_ != 0) column_ = column_ == size_.columns ? 0 : column_ + 1;
}

bool FrameEncoder::mayEraseLine(int background) const {
    // On a wider terminal the line goes on into the border.
    return backgroundColourErase_ && (size_.columns == PageColumns || background == borderBackground());
}

bool FrameEncoder::mayEraseBelow(int background) const {
    const bool pageSized = size_.rows == PageRows && size_.columns == PageColumns;
    return backgroundColourErase_ && (pageSized || background == borderBackground());
}

void FrameEncoder::markErased(int row, int fromColumn, int toColumn, int background) {
    const Cell blank{' ', static_cast<std::uint8_t>(background << 4)};
    const auto r = static_cast<std::size_t>(row);
    std::fill(shown_[r].begin() + fromColumn, shown_[r].begin() + toColumn + 1, blank);
    std::fill(known_[r].begin() + fromColumn, known_[r].begin() + toColumn + 1, Known::Background);
    std::fill(keys_[r].begin() + fromColumn, keys_[r].begin() + toColumn + 1, KeyOf(blank));
}

void FrameEncoder::clearScreen(int background) {
    out_.append(EraseScreen);
    for (int row = 0; row < PageRows; ++row) {
        if (background < 8) {
            markErased(row, 0, PageColumns - 1, background);
        } else {
            known_[static_cast<std::size_t>(row)].fill(Known::Nothing);
            keys_[static_cast<std::size_t>(row)].fill(NoKey);
        }
    }
    // Terminals agree that the cursor stays, but a few take it home.
    row_ = column_ = 0;
}

// Rough bytes of the frame on the screen as it is, and on one cleared in the
// background given: a byte for each character to write and a few for each
// stretch of cells to draw; the blank end of the page costs one erase.
FrameEncoder::Estimate FrameEncoder::estimate(const Plan& plan, int clearedBackground) const {
    constexpr int Stretch = 4;
    const int finalFrom = mayEraseBelow(plan.finalBackground) ? this->finalFrom(plan) : PageRows * PageColumns;
    const Key clearedKey = BlankKey(clearedBackground);
    Estimate total;
    bool finalKept = false;
    bool finalCleared = false;
    for (int row = 0; row < PageRows; ++row) {
        const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
        const auto& keys = keys_[static_cast<std::size_t>(row)];
        const bool changed = plan.changed[static_cast<std::size_t>(row)];
        const int end = std::clamp(finalFrom - row * PageColumns, 0, PageColumns);
        bool keptBefore = false;
        bool clearedBefore = false;
        for (int column = 0; column < end; ++column) {
            const Key key = KeyOf(cells[static_cast<std::size_t>(column)]);
            const int text = IsBlankKey(key) ? 0 : 1;
            const bool kept = changed && keys[static_cast<std::size_t>(column)] != key;
            const bool cleared = key != clearedKey;
            total.kept += (kept ? text : 0) + (kept && !keptBefore ? Stretch : 0);
            total.cleared += (cleared ? text : 0) + (cleared && !clearedBefore ? Stretch : 0);
            keptBefore = kept;
            clearedBefore = cleared;
        }
        for (int column = end; column < PageColumns; ++column) {
            const Key key = KeyOf(cells[static_cast<std::size_t>(column)]);
            finalKept = finalKept || (changed && keys[static_cast<std::size_t>(column)] != key);
            finalCleared = finalCleared || key != clearedKey;
        }
    }
    total.kept += finalKept ? Stretch : 0;
    total.cleared += finalCleared ? Stretch : 0;
    return total;
}

int FrameEncoder::finalFrom(const Plan& plan) const {
    if (plan.finalFrom >= 0) return plan.finalFrom;
    const Cell* cells = (*plan.page)[0].data();
    const int cursorAt = plan.cursorRow >= 0 ? plan.cursorRow * PageColumns + plan.cursorColumn : -1;
    int from = PageRows * PageColumns;
    if (IsBlank(cells[from - 1].character)) {
        const Key key = KeyOf(cells[from - 1]);
        while (from > 0 && KeyOf(cells[from - 1]) == key && from - 1 != cursorAt) --from;
    }
    plan.finalFrom = from;
    return from;
}

void FrameEncoder::approach(const Plan& plan, int row, int column) {
    if (row + 1 == row_ && column + 1 == column_) return;
    // Unchanged cells between here and there are sent again when that is
    // shorter than a cursor move and they need no colour change.
    constexpr int LongestGap = 8;
    const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
    const int cursorColumn = plan.cursorRow == row ? plan.cursorColumn : -1;
    if (row + 1 == row_ && column_ != 0 && column + 1 > column_ && column + 1 - column_ <= LongestGap && penKnown_) {
        std::size_t gapBytes = 0;
        bool samePen = true;
        for (int g = column_ - 1; g < column && samePen; ++g) {
            const Cell& cell = cells[static_cast<std::size_t>(g)];
            samePen = IsBlank(cell.character) && g != cursorColumn ? pen_.background == BackgroundOf(cell.attribute)
                                                                   : penOf(cell.attribute) == pen_;
            gapBytes += GlyphSize(cell.character);
        }
        if (samePen && gapBytes < static_cast<std::size_t>(ShortestMove(row_, column_, row + 1, column + 1).size))
            for (int g = column_ - 1; g < column; ++g)
                putCell(row, g, cells[static_cast<std::size_t>(g)], g == cursorColumn);
    }
    moveTo(row + 1, column + 1);
}

// The blanks of the row from column on, in the background of the first:
// written, or erased with ECH, EL or ED, whichever is shortest. The column
// to go on from.
int FrameEncoder::drawBlanks(const Plan& plan, int row, int column, const std::array<bool, PageColumns>& needed,
                             int last) {
    const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
    const Cell& first = cells[static_cast<std::size_t>(column)];
    const int background = BackgroundOf(first.attribute);
    const int cursorColumn = plan.cursorRow == row ? plan.cursorColumn : -1;
    int end = column;
    while (end + 1 < PageColumns && end + 1 != cursorColumn &&
           IsBlank(cells[static_cast<std::size_t>(end) + 1].character) &&
           BackgroundOf(cells[static_cast<std::size_t>(end) + 1].attribute) == background)
        ++end;
    int lastNeeded = column;
    for (int c = column; c <= end; ++c)
        if (needed[static_cast<std::size_t>(c)]) lastNeeded = c;

    approach(plan, row, column);
    if (!penKnown_ || pen_.background != background) {
        setPen(penOf(first.attribute));
        penAttribute_ = first.attribute;
    }

    // Everything from here to the end of the page is this blank, and more
    // rows below need it: one erase does them all.
    if (end == PageColumns - 1 && row < plan.lastChangedRow && mayEraseBelow(background) &&
        row * PageColumns + column >= finalFrom(plan)) {
        out_.append(EraseBelow);
        markErased(row, column, PageColumns - 1, background);
        for (int below = row + 1; below < PageRows; ++below) markErased(below, 0, PageColumns - 1, background);
        screenDone_ = true;
        return PageColumns;
    }

    // Two blanks or fewer are never longer written than erased: every erase
    // takes three bytes, and leaves the cursor further from what follows.
    const int count = lastNeeded - column + 1;
    if (count > 2) {
        int next = -1;
        for (int c = end + 1; c <= last && next < 0; ++c)
            if (needed[static_cast<std::size_t>(c)]) next = c;
        const auto onTo = [&](int from) {
            return next < 0 || from == next ? 0 : ShortestMove(row + 1, from + 1, row + 1, next + 1).size;
        };
        const int writing = count + onTo(lastNeeded + 1);
        const int erasing = ControlSize(count) + onTo(column);
        const int erasingLine = static_cast<int>(EraseToLineEnd.size());
        if (end == PageColumns - 1 && mayEraseLine(background) && erasingLine < writing && erasingLine <= erasing) {
            out_.append(EraseToLineEnd);
            markErased(row, column, PageColumns - 1, background);
            return PageColumns;
        }
        if (erasing < writing) {
            out_.append(Sequence{}.control(count, 'X').view());
            markErased(row, column, lastNeeded, background);
            return end + 1;
        }
    }
    for (int c = column; c <= lastNeeded; ++c) putCell(row, c, cells[static_cast<std::size_t>(c)], false);
    return end + 1;
}

void FrameEncoder::drawRow(const Plan& plan, int row, bool everyCell) {
    const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
    const auto& keys = keys_[static_cast<std::size_t>(row)];
    const int cursorColumn = plan.cursorRow == row ? plan.cursorColumn : -1;
    // Unless every cell is in doubt, only those changed since the last
    // frame may need drawing: the stretch from the first to the last.
    const int from = everyCell ? 0 : plan.changedFrom[static_cast<std::size_t>(row)];
    const int to = everyCell ? PageColumns - 1 : plan.changedTo[static_cast<std::size_t>(row)];
    const auto& before = last_[static_cast<std::size_t>(row)];
    std::array<bool, PageColumns> needed{};
    int first = PageColumns;
    int last = -1;
    for (int column = from; column <= to; ++column) {
        // Four unchanged cells at once.
        if (!everyCell && column % CellsPerWord == 0 && column + CellsPerWord - 1 <= to &&
            WordOf(cells, column / CellsPerWord) == WordOf(before, column / CellsPerWord)) {
            column += CellsPerWord - 1;
            continue;
        }
        const bool need = keys[static_cast<std::size_t>(column)] != KeyOf(cells[static_cast<std::size_t>(column)]);
        needed[static_cast<std::size_t>(column)] = need;
        if (need) {
            first = std::min(first, column);
            last = column;
        }
    }
    if (cursorColumn >= 0 && !shows(row, cursorColumn, cells[static_cast<std::size_t>(cursorColumn)], true)) {
        needed[static_cast<std::size_t>(cursorColumn)] = true;
        first = std::min(first, cursorColumn);
        last = std::max(last, cursorColumn);
    }
    if (last < 0) return;
    for (int column = first; column <= last;) {
        const Cell& cell = cells[static_cast<std::size_t>(column)];
        if (!needed[static_cast<std::size_t>(column)]) {
            ++column;
        } else if (backgroundColourErase_ && IsBlank(cell.character) && column != cursorColumn) {
            column = drawBlanks(plan, row, column, needed, last);
        } else {
            approach(plan, row, column);
            putCell(row, column, cell, column == cursorColumn);
            ++column;
        }
    }
}

void FrameEncoder::drawChanges(const Plan& plan, bool everyRow) {
    screenDone_ = false;
    for (int row = 0; row < PageRows && !screenDone_; ++row) {
        const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
        if (!everyRow && !plan.changed[static_cast<std::size_t>(row)]) {
            // The terminal shows the row; only the cursor's cell may now
            // have to be exact.
            if (row != plan.cursorRow ||
                shows(row, plan.cursorColumn, cells[static_cast<std::size_t>(plan.cursorColumn)], true))
                continue;
        }
        drawRow(plan, row, everyRow);
    }
}

void FrameEncoder::paintBorder(std::int16_t border) {
    setPen(borderPen(border));
    auto blanks = [this](int count) {
        out_.append(static_cast<std::size_t>(count), ' ');
        column_ = 0;  // through the last column
    };
    if (size_.columns > PageColumns) {
        for (int row = 1; row <= PageRows; ++row) {
            moveTo(row, PageColumns + 1);
            if (backgroundColourErase_)
                out_.append(EraseToLineEnd);
            else
                blanks(size_.columns - PageColumns);
        }
    }
    if (size_.rows > PageRows) {
        moveTo(PageRows + 1, 1);
        if (backgroundColourErase_) {
            out_.append(EraseBelow);
        } else {
            for (int row = PageRows + 1; row <= size_.rows; ++row) {
                moveTo(row, 1);
                blanks(size_.columns);
            }
        }
    }
}

void FrameEncoder::setCursorVisible(bool visible) {
    if (cursorShown_ == (visible ? 1 : 0)) return;
    out_.append(visible ? ShowCursor : HideCursor);
    cursorShown_ = visible ? 1 : 0;
}

void FrameEncoder::showNotice(TerminalSize size) {
    setCursorVisible(false);
    out_.append(ResetAttributes);
    out_.append(EraseScreen);
    size_ = size;
    if (size.rows > 0 && size.columns > 0) {
        const std::vector<std::string> lines = NoticeLines(size.columns);
        const int count = std::min(static_cast<int>(lines.size()), size.rows);
        const int top = (size.rows - count) / 2 + 1;
        for (int i = 0; i < count; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            const int column = (size.columns - static_cast<int>(line.size())) / 2 + 1;
            AppendMove(out_, ShortestMove(0, 0, top + i, column), 0, 0, top + i, column);
            out_.append(line);
        }
    }
    penKnown_ = false;
    penAttribute_ = -1;
    row_ = column_ = 0;
    pageKnown_ = false;
}

std::string FrameEncoder::encodeNotice(TerminalSize size) {
    out_.clear();
    showNotice(size);
    return out_;
}

std::string FrameEncoder::encode(const Frame& frame, TerminalSize size) {
    out_.clear();
    if (frame.page == nullptr) return out_;
    TAX1989_INVARIANT(HoldsPage(size));
    TAX1989_INVARIANT(frame.cursorRow >= 1 && frame.cursorRow <= PageRows);
    TAX1989_INVARIANT(frame.cursorColumn >= 1 && frame.cursorColumn <= PageColumns);
    const Page& page = *frame.page;

    Plan plan;
    plan.page = &page;
    if (frame.cursorVisible) {
        plan.cursorRow = std::clamp(frame.cursorRow, 1, PageRows) - 1;
        plan.cursorColumn = std::clamp(frame.cursorColumn, 1, PageColumns) - 1;
    }
    const bool redraw = !pageKnown_ || size != size_;
    int changedWords = 0;
    for (int row = 0; row < PageRows; ++row) {
        const auto& now = page[static_cast<std::size_t>(row)];
        const auto& before = last_[static_cast<std::size_t>(row)];
        // Most rows are unchanged, which one memcmp tells fastest.
        const Stretch stretch = redraw ? Stretch{0, PageColumns - 1, RowWords}
                                : std::memcmp(now.data(), before.data(), sizeof now) == 0 ? Stretch{}
                                                                                          : ChangedStretch(now, before);
        if (stretch.last >= 0) {
            plan.changed[static_cast<std::size_t>(row)] = true;
            plan.changedFrom[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(stretch.first);
            plan.changedTo[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(stretch.last);
            changedWords += stretch.words;
            plan.lastChangedRow = row;
        }
    }
    plan.finalBackground = BackgroundOf(page[PageRows - 1][PageColumns - 1].attribute);

    const bool larger = size.rows > PageRows || size.columns > PageColumns;
    bool everyRow = redraw;
    if (redraw) {
        // Whatever the terminal did on a resize, nothing of it is trusted.
        size_ = size;
        row_ = column_ = 0;
        border_ = frame.border;
        setCursorVisible(false);
        for (auto& row : known_) row.fill(Known::Nothing);
        for (auto& row : keys_) row.fill(NoKey);
        if (backgroundColourErase_) {
            // Cleared first, in the page's main colours (the border's around
            // a larger page), the page is drawn on known blanks.
            const std::uint8_t common = ClearingAttribute(page);
            Pen pen = penOf(common);
            if (larger) pen.background = static_cast<std::uint8_t>(borderBackground());
            setPen(pen);
            penAttribute_ = larger ? -1 : common;
            clearScreen(pen.background);
        }
        pageKnown_ = true;
        drawChanges(plan, true);
        if (larger && !backgroundColourErase_) paintBorder(frame.border);
    } else {
        if (!frame.cursorVisible) setCursorVisible(false);
        if (larger && frame.border != border_) paintBorder(frame.border);
        border_ = frame.border;
        // A screen that changes in a fifth of it or more may be shorter
        // drawn from blank.
        constexpr int ClearingWords = RowWords * PageRows / 5;
        constexpr int ClearingCost = 14;  // the erase, its colours and the move after it
        if (backgroundColourErase_ && changedWords >= ClearingWords) {
            const std::uint8_t common = ClearingAttribute(page);
            const int background = BackgroundOf(common);
            const Estimate cost = estimate(plan, background);
            if (mayEraseBelow(background) && cost.cleared + ClearingCost < cost.kept) {
                if (!penKnown_ || pen_.background != background) {
                    setPen(penOf(common));
                    penAttribute_ = common;
                }
                clearScreen(background);
                everyRow = true;
            }
        }
        drawChanges(plan, everyRow);
    }
    for (int row = 0; row <= plan.lastChangedRow; ++row) {
        if (!plan.changed[static_cast<std::size_t>(row)]) continue;
        const int first = plan.changedFrom[static_cast<std::size_t>(row)];
        const int count = plan.changedTo[static_cast<std::size_t>(row)] - first + 1;
        std::memcpy(&last_[static_cast<std::size_t>(row)][static_cast<std::size_t>(first)],
                    &page[static_cast<std::size_t>(row)][static_cast<std::size_t>(first)],
                    static_cast<std::size_t>(count) * sizeof(Cell));
    }

    if (frame.cursorVisible) {
        moveTo(plan.cursorRow + 1, plan.cursorColumn + 1);
        setCursorVisible(true);
    }
    return out_;
}

}  // namespace tax1989
