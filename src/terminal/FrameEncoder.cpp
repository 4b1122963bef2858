// Diffed ECMA-48 output of frames: cursor moves, SGR colours, erases and code page 437 glyphs.
#include "terminal/FrameEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "terminal/CodePage437.h"

namespace tax1989 {

namespace {

// Rows are compared as bytes.
static_assert(sizeof(Cell) == 2 && sizeof(Page) == PageRows * PageColumns * 2);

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

// The shortest way from (fromRow, fromColumn) to (row, column); a zero
// coordinate is unknown. Absolute CUP always works. From a known row the move
// may also be made in two steps: first along the current row (relative from
// a known column, or CR, or CHA), then up or down, which keeps the column.
// LF goes only downwards and never from the last row, so nothing scrolls.
Sequence Movement(int fromRow, int fromColumn, int row, int column) {
    Sequence best;
    best.add("\x1b[");
    if (row != 1 || column != 1) {
        best.number(row);
        if (column != 1) best.add(';').number(column);
    }
    best.add('H');
    if (fromRow == 0) return best;

    std::array<Sequence, 4> along{};
    std::size_t alongCount = 0;
    if (fromColumn == column) {
        along[alongCount++] = Sequence{};
    } else if (fromColumn != 0 && column > fromColumn) {
        along[alongCount++] = Sequence{}.control(column - fromColumn, 'C');
    } else if (fromColumn != 0 && fromColumn - column <= 3) {
        Sequence back;
        for (int k = column; k < fromColumn; ++k) back.add('\b');
        along[alongCount++] = back;
    } else if (fromColumn != 0) {
        along[alongCount++] = Sequence{}.control(fromColumn - column, 'D');
    }
    if (column == 1) along[alongCount++] = Sequence{}.add('\r');
    else along[alongCount++] = Sequence{}.add('\r').control(column - 1, 'C');
    along[alongCount++] = Sequence{}.add("\x1b[").number(column).add('G');

    for (std::size_t i = 0; i < alongCount; ++i) {
        Sequence candidate = along[i];
        if (row > fromRow && row - fromRow <= 4) {
            for (int r = fromRow; r < row; ++r) candidate.add('\n');
        } else if (row != fromRow) {
            Sequence absolute = candidate;
            absolute.add("\x1b[").number(row).add('d');
            candidate.control(row > fromRow ? row - fromRow : fromRow - row, row > fromRow ? 'B' : 'A');
            if (absolute.size < candidate.size) candidate = absolute;
        }
        if (candidate.size < best.size) best = candidate;
    }
    return best;
}

// Blank and NUL both show as U+0020: a cell that shows nothing but its background.
bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 7; }

std::size_t GlyphSize(std::uint8_t character) {
    return character >= 0x20 && character < 0x7F ? 1 : CodePage437Glyph(character).size();
}

// The attribute of the blank that takes the page's colours most often: the
// colours a cleared screen is given.
std::uint8_t CommonestBlankAttribute(const Page& page) {
    std::array<int, 256> counts{};
    for (const auto& row : page)
        for (const Cell& cell : row)
            if (IsBlank(cell.character)) ++counts[cell.attribute];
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
    noticeShown_ = false;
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
        const bool colourChanged = eightColours_ ? (pen.foreground & 7) != (pen_.foreground & 7)
                                                 : pen.foreground != pen_.foreground;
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
    out_.append(Movement(row_, column_, row, column).view());
    row_ = row;
    column_ = column;
}

bool FrameEncoder::shows(int row, int column, const Cell& cell, bool exact) const {
    const Known known = known_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (known == Known::Nothing) return false;
    const Cell& shown = shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!IsBlank(cell.character)) return shown == cell;
    if (!IsBlank(shown.character)) return false;
    if (exact) return known == Known::Exactly && shown.attribute == cell.attribute;
    return BackgroundOf(shown.attribute) == BackgroundOf(cell.attribute);
}

void FrameEncoder::putCell(int row, int column, const Cell& cell, bool exact) {
    Cell& shown = shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (IsBlank(cell.character) && !exact && penKnown_ && pen_.background == BackgroundOf(cell.attribute)) {
        // Any pen of the right background writes this blank.
        out_.push_back(' ');
        const int blink = pen_.blink ? 0x80 : 0;
        shown = Cell{cell.character, static_cast<std::uint8_t>(blink | (pen_.background << 4) | (pen_.foreground & 0x0F))};
    } else {
        if (cell.attribute != penAttribute_) {
            setPen(penOf(cell.attribute));
            penAttribute_ = cell.attribute;
        }
        if (cell.character >= 0x20 && cell.character < 0x7F) out_.push_back(static_cast<char>(cell.character));
        else out_.append(CodePage437Glyph(cell.character));
        shown = cell;
    }
    known_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = Known::Exactly;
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
    for (int column = fromColumn; column <= toColumn; ++column) {
        shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = blank;
        known_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = Known::Background;
    }
}

void FrameEncoder::clearScreen(int background) {
    out_.append(EraseScreen);
    for (int row = 0; row < PageRows; ++row) {
        if (background < 8) markErased(row, 0, PageColumns - 1, background);
        else known_[static_cast<std::size_t>(row)].fill(Known::Nothing);
    }
    // Terminals agree that the cursor stays, but a few take it home.
    row_ = column_ = 0;
}

// Rough bytes of the rows that need drawing, on the screen as it is
// (clearedBackground below 0) or on one cleared in that background: a byte a
// cell, a few for each move, colour change and run of blanks, and one erase
// for the blank end of the page.
int FrameEncoder::estimate(const Plan& plan, int clearedBackground) const {
    const int finalFrom = mayEraseBelow(plan.finalBackground) ? plan.finalFrom : PageRows * PageColumns;
    bool finalNeeded = false;
    int total = 0;
    for (int row = 0; row < PageRows; ++row) {
        const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
        if (clearedBackground < 0 && std::memcmp(cells.data(), last_[static_cast<std::size_t>(row)].data(), sizeof cells) == 0)
            continue;
        int cost = 0;
        int attribute = -1;
        int blanks = 0;
        bool gap = true;
        for (int column = 0; column < PageColumns; ++column) {
            const Cell& cell = cells[static_cast<std::size_t>(column)];
            const bool needed = clearedBackground < 0
                                    ? !shows(row, column, cell, false)
                                    : !IsBlank(cell.character) || BackgroundOf(cell.attribute) != clearedBackground;
            if (row * PageColumns + column >= finalFrom) {
                finalNeeded = finalNeeded || needed;
                continue;
            }
            if (needed && IsBlank(cell.character)) {
                ++blanks;
                continue;
            }
            cost += std::min(blanks, 5);
            blanks = 0;
            if (!needed) {
                gap = true;
                continue;
            }
            if (gap) cost += 4;
            gap = false;
            if (cell.attribute != attribute) cost += 5;
            attribute = cell.attribute;
            ++cost;
        }
        total += cost + std::min(blanks, 3);
    }
    return total + (finalNeeded ? 4 : 0);
}

void FrameEncoder::approach(const Plan& plan, int row, int column) {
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
        if (samePen && gapBytes < Movement(row_, column_, row + 1, column + 1).size)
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
    while (end + 1 < PageColumns && end + 1 != cursorColumn && IsBlank(cells[static_cast<std::size_t>(end + 1)].character) &&
           BackgroundOf(cells[static_cast<std::size_t>(end + 1)].attribute) == background)
        ++end;
    int lastNeeded = column;
    for (int c = column; c <= end; ++c)
        if (needed[static_cast<std::size_t>(c)]) lastNeeded = c;
    int next = -1;
    for (int c = end + 1; c <= last && next < 0; ++c)
        if (needed[static_cast<std::size_t>(c)]) next = c;

    approach(plan, row, column);
    if (!penKnown_ || pen_.background != background) {
        setPen(penOf(first.attribute));
        penAttribute_ = first.attribute;
    }

    // Everything from here to the end of the page is this blank, and more
    // rows below need it: one erase does them all.
    if (row < plan.lastChangedRow && row * PageColumns + column >= plan.finalFrom && mayEraseBelow(background)) {
        out_.append(EraseBelow);
        markErased(row, column, PageColumns - 1, background);
        for (int below = row + 1; below < PageRows; ++below) markErased(below, 0, PageColumns - 1, background);
        screenDone_ = true;
        return PageColumns;
    }

    const int count = lastNeeded - column + 1;
    const auto onTo = [&](int from) -> std::size_t {
        return next < 0 || from == next ? 0 : Movement(row + 1, from + 1, row + 1, next + 1).size;
    };
    const std::size_t writing = static_cast<std::size_t>(count) + onTo(lastNeeded + 1);
    const std::size_t erasing = Sequence{}.control(count, 'X').size + onTo(column);
    if (end == PageColumns - 1 && mayEraseLine(background) && EraseToLineEnd.size() < writing &&
        EraseToLineEnd.size() <= erasing) {
        out_.append(EraseToLineEnd);
        markErased(row, column, PageColumns - 1, background);
        return PageColumns;
    }
    if (backgroundColourErase_ && erasing < writing) {
        out_.append(Sequence{}.control(count, 'X').view());
        markErased(row, column, lastNeeded, background);
        return end + 1;
    }
    for (int c = column; c <= lastNeeded; ++c) putCell(row, c, cells[static_cast<std::size_t>(c)], false);
    return end + 1;
}

void FrameEncoder::drawRow(const Plan& plan, int row) {
    const auto& cells = (*plan.page)[static_cast<std::size_t>(row)];
    const int cursorColumn = plan.cursorRow == row ? plan.cursorColumn : -1;
    std::array<bool, PageColumns> needed{};
    int first = -1;
    int last = -1;
    for (int column = 0; column < PageColumns; ++column) {
        const bool need = !shows(row, column, cells[static_cast<std::size_t>(column)], column == cursorColumn);
        needed[static_cast<std::size_t>(column)] = need;
        if (need) {
            if (first < 0) first = column;
            last = column;
        }
    }
    if (first < 0) return;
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
        if (!everyRow && std::memcmp(cells.data(), last_[static_cast<std::size_t>(row)].data(), sizeof cells) == 0) {
            // The terminal shows the row; only the cursor's cell may now
            // have to be exact.
            if (row != plan.cursorRow ||
                shows(row, plan.cursorColumn, cells[static_cast<std::size_t>(plan.cursorColumn)], true))
                continue;
        }
        drawRow(plan, row);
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
            if (backgroundColourErase_) out_.append(EraseToLineEnd);
            else blanks(size_.columns - PageColumns);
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
            out_.append(Movement(0, 0, top + i, (size.columns - static_cast<int>(line.size())) / 2 + 1).view());
            out_.append(line);
        }
    }
    penKnown_ = false;
    penAttribute_ = -1;
    row_ = column_ = 0;
    pageKnown_ = false;
    noticeShown_ = true;
}

std::string FrameEncoder::encode(const Frame& frame, TerminalSize size) {
    out_.clear();
    if (frame.page == nullptr) return out_;
    if (size.rows < PageRows || size.columns < PageColumns) {
        if (!noticeShown_ || size != size_) showNotice(size);
        return out_;
    }
    const Page& page = *frame.page;

    Plan plan;
    plan.page = &page;
    if (frame.cursorVisible) {
        plan.cursorRow = std::clamp(frame.cursorRow, 1, PageRows) - 1;
        plan.cursorColumn = std::clamp(frame.cursorColumn, 1, PageColumns) - 1;
    }
    const bool redraw = !pageKnown_ || size != size_;
    int changedRows = 0;
    for (int row = 0; row < PageRows; ++row) {
        if (redraw || std::memcmp(page[static_cast<std::size_t>(row)].data(), last_[static_cast<std::size_t>(row)].data(),
                                  sizeof page[0]) != 0) {
            ++changedRows;
            plan.lastChangedRow = row;
        }
    }
    // The trailing blanks of the page, for an erase below. Counted only
    // when much changed: on a mostly blank page the count is long.
    const Cell& lastCell = page[PageRows - 1][PageColumns - 1];
    if (backgroundColourErase_ && changedRows > 1 && IsBlank(lastCell.character)) {
        plan.finalBackground = BackgroundOf(lastCell.attribute);
        int from = PageRows * PageColumns;
        while (from > 0) {
            const int row = (from - 1) / PageColumns;
            const int column = (from - 1) % PageColumns;
            const Cell& cell = page[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (!IsBlank(cell.character) || BackgroundOf(cell.attribute) != plan.finalBackground ||
                (row == plan.cursorRow && column == plan.cursorColumn))
                break;
            --from;
        }
        plan.finalFrom = from;
    }

    const bool larger = size.rows > PageRows || size.columns > PageColumns;
    bool everyRow = redraw;
    if (redraw) {
        // Whatever the terminal did on a resize, nothing of it is trusted.
        size_ = size;
        row_ = column_ = 0;
        noticeShown_ = false;
        border_ = frame.border;
        setCursorVisible(false);
        for (auto& row : known_) row.fill(Known::Nothing);
        if (backgroundColourErase_) {
            // Cleared first, in the page's commonest colours (the border's
            // around a larger page), the page is drawn on known blanks.
            const std::uint8_t common = CommonestBlankAttribute(page);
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
        // A screen that changes nearly whole may be shorter from blank.
        constexpr int ClearingRows = 8;
        constexpr int ClearingCost = 14;  // the erase, its colours and the move after it
        if (backgroundColourErase_ && changedRows >= ClearingRows) {
            const std::uint8_t common = CommonestBlankAttribute(page);
            const int background = BackgroundOf(common);
            if (mayEraseBelow(background) && estimate(plan, background) + ClearingCost < estimate(plan, -1)) {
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
    last_ = page;

    if (frame.cursorVisible) {
        moveTo(plan.cursorRow + 1, plan.cursorColumn + 1);
        setCursorVisible(true);
    }
    return out_;
}

}  // namespace tax1989
