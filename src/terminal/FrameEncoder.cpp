// Diffed ECMA-48 output of frames: cursor moves, SGR colours, erases and code page 437 glyphs.
#include "terminal/FrameEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "model/CodePage437.h"
#include "model/Invariant.h"
#include "terminal/CellRows.h"
#include "terminal/CursorMotion.h"
#include "terminal/EscapeSequence.h"

namespace tax1989 {

namespace {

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

// A number for a change: the page wanted, the page the terminal shows, and
// where the cursor and pen stand. Equal changes draw the same way.
std::uint64_t FrameEncoder::ChangeOf(const Frame& frame, const Page& shown, const FrameEncoder& encoder) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ULL; };
    for (int row = 0; row < PageRows; ++row) {
        for (int word = 0; word < RowWords; ++word) {
            mix(WordOf((*frame.page)[static_cast<std::size_t>(row)], word));
            mix(WordOf(shown[static_cast<std::size_t>(row)], word));
        }
    }
    mix(static_cast<std::uint64_t>(frame.cursorRow) << 32 | static_cast<std::uint32_t>(frame.cursorColumn));
    mix(static_cast<std::uint64_t>(frame.cursorVisible) << 48 | static_cast<std::uint16_t>(frame.border));
    mix(static_cast<std::uint64_t>(encoder.row_) << 32 | static_cast<std::uint32_t>(encoder.column_));
    mix(static_cast<std::uint64_t>(encoder.penAttribute_ + 1) << 40 |
        static_cast<std::uint64_t>(encoder.cursorShown_ + 1) << 32 |
        (encoder.penKnown_
             ? 1U << 24 | encoder.pen_.foreground << 16 | encoder.pen_.background << 8 | encoder.pen_.blink
             : 0));
    return hash;
}

FrameEncoder::FrameEncoder(int colourCount, bool backgroundColourErase)
    : eightColours_(colourCount < 16), backgroundColourErase_(backgroundColourErase) {}

void FrameEncoder::forget() {
    pageKnown_ = false;
    penKnown_ = false;
    penAttribute_ = -1;
    row_ = column_ = 0;
    cursorShown_ = -1;
}

int FrameEncoder::borderBackground() const { return eightColours_ ? border_ & 7 : border_ & 15; }

Pen FrameEncoder::borderPen(std::int16_t border) const {
    // The pen as it is, only its background in the border colour.
    Pen pen = penKnown_ ? pen_ : Pen{};
    pen.background = static_cast<std::uint8_t>(eightColours_ ? border & 7 : border & 15);
    return pen;
}

void FrameEncoder::setPen(const Pen& pen) {
    penAttribute_ = -1;
    if (penKnown_ && pen == pen_) return;
    AppendPenChange(out_, penKnown_ ? &pen_ : nullptr, pen, eightColours_);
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
            setPen(PenOf(cell.attribute));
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
    // Row by row from one row made first: the arrays are large, and this is
    // on the way of every screen that changes most of its cells.
    if (background < 8) {
        markErased(0, 0, PageColumns - 1, background);
        for (std::size_t row = 1; row < PageRows; ++row) {
            shown_[row] = shown_[0];
            known_[row] = known_[0];
            keys_[row] = keys_[0];
        }
    } else {
        for (auto& row : known_) row.fill(Known::Nothing);
        for (auto& row : keys_) row.fill(NoKey);
    }
    // Terminals agree that the cursor stays, but a few take it home.
    row_ = column_ = 0;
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

    const bool redraw = !pageKnown_ || size != size_;
    const Plan plan = planFrame(frame, redraw);
    if (redraw) {
        drawWhole(plan, frame, size);
    } else if (backgroundColourErase_ && plan.changedWords >= ClearingWords) {
        // A screen that changes in a fifth of it or more may be shorter
        // drawn from blank: both ways are made, and the shorter is kept; the
        // same change again is drawn the way that won.
        const std::uint64_t change = ChangeOf(frame, last_, *this);
        if (const std::optional<bool> cleared = rememberedChoice(change)) {
            drawDifference(plan, frame, *cleared);
        } else {
            FrameEncoder clearing = *this;
            clearing.drawDifference(plan, frame, true);
            clearing.placeCursor(plan, frame);
            drawDifference(plan, frame, false);
            placeCursor(plan, frame);
            const bool clearedWins = clearing.out_.size() < out_.size();
            rememberChoice(change, clearedWins);
            if (clearedWins) *this = std::move(clearing);
            remember(plan);
            return out_;
        }
    } else {
        drawDifference(plan, frame, false);
    }
    placeCursor(plan, frame);
    remember(plan);
    return out_;
}

void FrameEncoder::placeCursor(const Plan& plan, const Frame& frame) {
    if (!frame.cursorVisible) return;
    moveTo(plan.cursorRow + 1, plan.cursorColumn + 1);
    setCursorVisible(true);
}

FrameEncoder::Plan FrameEncoder::planFrame(const Frame& frame, bool redraw) const {
    const Page& page = *frame.page;
    Plan plan;
    plan.page = &page;
    if (frame.cursorVisible) {
        plan.cursorRow = std::clamp(frame.cursorRow, 1, PageRows) - 1;
        plan.cursorColumn = std::clamp(frame.cursorColumn, 1, PageColumns) - 1;
    }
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
            plan.changedWords += stretch.words;
            plan.lastChangedRow = row;
        }
    }
    plan.finalBackground = BackgroundOf(page[PageRows - 1][PageColumns - 1].attribute);
    return plan;
}

void FrameEncoder::drawWhole(const Plan& plan, const Frame& frame, TerminalSize size) {
    const Page& page = *plan.page;
    const bool larger = size.rows > PageRows || size.columns > PageColumns;
    // Whatever the terminal did on a resize, nothing of it is trusted.
    size_ = size;
    row_ = column_ = 0;
    border_ = frame.border;
    // A cursor the frame shows may wander while the page is drawn: the
    // frame is one write, and terminals show it when it has been taken.
    if (!frame.cursorVisible) setCursorVisible(false);
    for (auto& row : known_) row.fill(Known::Nothing);
    for (auto& row : keys_) row.fill(NoKey);
    if (backgroundColourErase_) {
        // Cleared first, in the page's main colours (the border's around
        // a larger page), the page is drawn on known blanks.
        const std::uint8_t common = ClearingAttribute(page);
        Pen pen = PenOf(common);
        if (larger) pen.background = static_cast<std::uint8_t>(borderBackground());
        setPen(pen);
        penAttribute_ = larger ? -1 : common;
        clearScreen(pen.background);
    }
    pageKnown_ = true;
    drawChanges(plan, true);
    if (larger && !backgroundColourErase_) paintBorder(frame.border);
}

void FrameEncoder::drawDifference(const Plan& plan, const Frame& frame, bool cleared) {
    const bool larger = size_.rows > PageRows || size_.columns > PageColumns;
    if (!frame.cursorVisible) setCursorVisible(false);
    if (larger && frame.border != border_) paintBorder(frame.border);
    border_ = frame.border;
    bool everyRow = false;
    if (cleared) {
        const std::uint8_t common = ClearingAttribute(*plan.page);
        const int background = BackgroundOf(common);
        if (mayEraseBelow(background)) {
            if (!penKnown_ || pen_.background != background) {
                setPen(PenOf(common));
                penAttribute_ = common;
            }
            clearScreen(background);
            everyRow = true;
        }
    }
    drawChanges(plan, everyRow);
}

void FrameEncoder::remember(const Plan& plan) {
    const Page& page = *plan.page;
    for (int row = 0; row <= plan.lastChangedRow; ++row) {
        if (!plan.changed[static_cast<std::size_t>(row)]) continue;
        const int first = plan.changedFrom[static_cast<std::size_t>(row)];
        const int count = plan.changedTo[static_cast<std::size_t>(row)] - first + 1;
        std::memcpy(&last_[static_cast<std::size_t>(row)][static_cast<std::size_t>(first)],
                    &page[static_cast<std::size_t>(row)][static_cast<std::size_t>(first)],
                    static_cast<std::size_t>(count) * sizeof(Cell));
    }
}

}  // namespace tax1989
