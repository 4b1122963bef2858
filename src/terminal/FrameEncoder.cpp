// Diffed ECMA-48 output of frames: cursor moves, SGR colours and code page 437 glyphs.
#include "terminal/FrameEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "model/CodePage437.h"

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
    } else if (fromColumn != 0 && fromColumn - column == 1) {
        along[alongCount++] = Sequence{}.add('\b');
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

void FrameEncoder::putCell(const Cell& cell) {
    if (cell.attribute != penAttribute_) {
        setPen(penOf(cell.attribute));
        penAttribute_ = cell.attribute;
    }
    if (cell.character >= 0x20 && cell.character < 0x7F) out_.push_back(static_cast<char>(cell.character));
    else out_.append(CodePage437Glyph(cell.character));
    // Writing the terminal's last column leaves the cursor waiting to wrap,
    // where terminals differ; treat its column as unknown.
    if (column_ != 0) column_ = column_ == size_.columns ? 0 : column_ + 1;
}

void FrameEncoder::drawAll(const Page& page) {
    for (int r = 0; r < PageRows; ++r) {
        moveTo(r + 1, 1);
        for (const Cell& cell : page[static_cast<std::size_t>(r)]) putCell(cell);
    }
    shown_ = page;
}

void FrameEncoder::drawChanges(const Page& page) {
    // Unchanged cells between two changes are sent again when that is
    // shorter than a cursor move and they need no colour change.
    constexpr int LongestGap = 8;
    for (int r = 0; r < PageRows; ++r) {
        const auto& next = page[static_cast<std::size_t>(r)];
        auto& shown = shown_[static_cast<std::size_t>(r)];
        if (std::memcmp(next.data(), shown.data(), sizeof next) == 0) continue;
        for (int c = 0; c < PageColumns; ++c) {
            if (next[static_cast<std::size_t>(c)] == shown[static_cast<std::size_t>(c)]) continue;
            const int row = r + 1;
            const int column = c + 1;
            if (row == row_ && column_ != 0 && column > column_ && column - column_ <= LongestGap && penKnown_) {
                std::size_t gapBytes = 0;
                bool samePen = true;
                for (int g = column_ - 1; g < c; ++g) {
                    const Cell& cell = next[static_cast<std::size_t>(g)];
                    samePen = samePen && penOf(cell.attribute) == pen_;
                    gapBytes += CodePage437Glyph(cell.character).size();
                }
                if (samePen && gapBytes < Movement(row_, column_, row, column).size)
                    for (int g = column_ - 1; g < c; ++g) putCell(next[static_cast<std::size_t>(g)]);
            }
            moveTo(row, column);
            putCell(next[static_cast<std::size_t>(c)]);
            shown[static_cast<std::size_t>(c)] = next[static_cast<std::size_t>(c)];
        }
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

    const bool larger = size.rows > PageRows || size.columns > PageColumns;
    if (!pageKnown_ || size != size_) {
        // Whatever the terminal did on a resize, nothing of it is trusted.
        out_.reserve(4 * PageRows * PageColumns);
        size_ = size;
        row_ = column_ = 0;
        noticeShown_ = false;
        setCursorVisible(false);
        if (larger && backgroundColourErase_) {
            setPen(borderPen(frame.border));
            out_.append(EraseScreen);
        }
        drawAll(*frame.page);
        if (larger && !backgroundColourErase_) paintBorder(frame.border);
        pageKnown_ = true;
    } else {
        if (!frame.cursorVisible) setCursorVisible(false);
        if (larger && frame.border != border_) paintBorder(frame.border);
        drawChanges(*frame.page);
    }
    border_ = frame.border;

    if (frame.cursorVisible) {
        moveTo(std::clamp(frame.cursorRow, 1, PageRows), std::clamp(frame.cursorColumn, 1, PageColumns));
        setCursorVisible(true);
    }
    return out_;
}

}  // namespace tax1989
