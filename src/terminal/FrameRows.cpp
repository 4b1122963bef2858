// The rows of a frame: which cells each needs, and the shortest way to draw them (text, erases, moves).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "terminal/CellRows.h"
#include "terminal/CursorMotion.h"
#include "terminal/EscapeSequence.h"
#include "terminal/FrameEncoder.h"

namespace tax1989 {

int FrameEncoder::finalFrom(const Plan& plan) const {
    if (plan.finalFrom >= 0) return plan.finalFrom;
    const Cell* cells = (*plan.page)[0].data();
    const int cursorAt = plan.cursorRow >= 0 ? plan.cursorRow * PageColumns + plan.cursorColumn : -1;
    int from = PageRows * PageColumns;
    if (IsBlank(cells[from - 1].character)) {
        const CellKey key = KeyOf(cells[from - 1]);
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
                                                                   : PenOf(cell.attribute) == pen_;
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
        setPen(PenOf(first.attribute));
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
            out_.append(EscapeSequence{}.control(count, 'X').view());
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

// Everything drawRow reads of a row, and everything it leaves: the row
// wanted, the terminal's row as known, the pen and cursor, and what of the
// plan decides its erases.
class FrameEncoder::Memo {
public:
    struct Key {
        CellRow wanted;
        CellRow shown;
        std::array<Known, PageColumns> known;
        Pen pen;
        bool penKnown;
        int penAttribute;
        int row;
        int column;
        int cursorColumn;
        bool everyCell;
        bool beforeLastChanged;
        int finalFromInRow;
        TerminalSize size;

        // The small parts first: most rows that differ do so there.
        bool matches(const Key& state, const CellRow& wantedRow, const CellRow& shownRow,
                     const std::array<Known, PageColumns>& knownRow) const {
            return pen == state.pen && penKnown == state.penKnown && penAttribute == state.penAttribute &&
                   row == state.row && column == state.column && cursorColumn == state.cursorColumn &&
                   everyCell == state.everyCell && beforeLastChanged == state.beforeLastChanged &&
                   finalFromInRow == state.finalFromInRow && size == state.size &&
                   std::memcmp(wanted.data(), wantedRow.data(), sizeof wanted) == 0 &&
                   std::memcmp(shown.data(), shownRow.data(), sizeof shown) == 0 &&
                   std::memcmp(known.data(), knownRow.data(), sizeof known) == 0;
        }
    };
    struct Drawn {
        std::string bytes;
        CellRow shown;
        std::array<Known, PageColumns> known;
        std::array<CellKey, PageColumns> keys;
        Pen pen;
        bool penKnown;
        int penAttribute;
        int row;
        int column;
    };
    struct Entry {
        Key key;
        Drawn drawn;
    };

    // The key's rows are left out of `state`, and given apart: they are not
    // copied unless the row is kept.
    const Drawn* find(int row, const Key& state, const CellRow& wanted, const CellRow& shown,
                      const std::array<Known, PageColumns>& known) const {
        for (const auto& entry : entries_[static_cast<std::size_t>(row)])
            if (entry && entry->key.matches(state, wanted, shown, known)) return &entry->drawn;
        return nullptr;
    }
    void keep(int row, Entry entry) {
        auto& slots = entries_[static_cast<std::size_t>(row)];
        std::size_t& next = next_[static_cast<std::size_t>(row)];
        if (!slots[next]) slots[next] = std::make_unique<Entry>();
        *slots[next] = std::move(entry);
        next = (next + 1) % slots.size();
    }

    // Whether drawing on a cleared screen won for this change, when known.
    std::optional<bool> clearedWon(std::uint64_t change) const {
        for (const auto& [known, cleared] : choices_)
            if (known == change && change != 0) return cleared;
        return std::nullopt;
    }
    void keepChoice(std::uint64_t change, bool cleared) {
        choices_[nextChoice_] = {change, cleared};
        nextChoice_ = (nextChoice_ + 1) % choices_.size();
    }

private:
    std::array<std::pair<std::uint64_t, bool>, 16> choices_{};
    std::size_t nextChoice_ = 0;
    // A few screens for each row: the menu and the pages opened from it.
    static constexpr std::size_t Kept = 4;
    std::array<std::array<std::unique_ptr<Entry>, Kept>, PageRows> entries_;
    std::array<std::size_t, PageRows> next_{};
};

FrameEncoder::Memo& FrameEncoder::memo() {
    if (!memo_) memo_ = std::make_shared<Memo>();
    return *memo_;
}

std::optional<bool> FrameEncoder::rememberedChoice(std::uint64_t change) { return memo().clearedWon(change); }

void FrameEncoder::rememberChoice(std::uint64_t change, bool cleared) { memo().keepChoice(change, cleared); }

void FrameEncoder::drawRowRemembered(const Plan& plan, int row, bool everyCell) {
    memo();
    const auto r = static_cast<std::size_t>(row);
    Memo::Key key{.wanted = {},
                  .shown = {},
                  .known = {},
                  .pen = penKnown_ ? pen_ : Pen{},
                  .penKnown = penKnown_,
                  .penAttribute = penAttribute_,
                  .row = row_,
                  .column = column_,
                  .cursorColumn = plan.cursorRow == row ? plan.cursorColumn : -1,
                  .everyCell = everyCell,
                  .beforeLastChanged = row < plan.lastChangedRow,
                  .finalFromInRow = std::clamp(finalFrom(plan) - row * PageColumns, 0, PageColumns),
                  .size = size_};
    if (const Memo::Drawn* drawn = memo_->find(row, key, (*plan.page)[r], shown_[r], known_[r])) {
        out_.append(drawn->bytes);
        shown_[r] = drawn->shown;
        known_[r] = drawn->known;
        keys_[r] = drawn->keys;
        pen_ = drawn->pen;
        penKnown_ = drawn->penKnown;
        penAttribute_ = drawn->penAttribute;
        row_ = drawn->row;
        column_ = drawn->column;
        return;
    }
    key.wanted = (*plan.page)[r];
    key.shown = shown_[r];
    key.known = known_[r];
    const std::size_t start = out_.size();
    drawRow(plan, row, everyCell);
    // An erase below has drawn the rows below as well: not a row's drawing.
    if (screenDone_) return;
    memo_->keep(row, Memo::Entry{.key = key,
                                 .drawn = {.bytes = out_.substr(start),
                                           .shown = shown_[r],
                                           .known = known_[r],
                                           .keys = keys_[r],
                                           .pen = pen_,
                                           .penKnown = penKnown_,
                                           .penAttribute = penAttribute_,
                                           .row = row_,
                                           .column = column_}});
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
        // Only a screen that changes much comes back as a whole; a few
        // cells changed (a digit, a bar moved) are drawn as they are.
        if (everyRow || plan.changedWords >= ClearingWords)
            drawRowRemembered(plan, row, everyRow);
        else
            drawRow(plan, row, everyRow);
    }
}

}  // namespace tax1989
