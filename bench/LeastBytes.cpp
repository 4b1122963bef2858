// The least bytes for a frame: a shortest path through each row over writes, erases, moves and colour changes.
#include "LeastBytes.h"

#include <algorithm>
#include <map>

#include "model/CodePage437.h"

namespace tax1989::bench {

namespace {

using testing::EmulatedCell;

// Stands for unreachable. It is far above any real byte count, yet small enough that adding a few
// costs to it does not overflow an int.
constexpr int Infinite = 1 << 28;

// The SGR state, in the numbers of EmulatedCell (-1 the terminal's own).
struct Pen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;

    friend bool operator==(const Pen&, const Pen&) = default;
};

Pen PenOf(const EmulatedCell& cell) {
    return Pen{.foreground = cell.foreground, .background = cell.background, .bold = cell.bold, .blink = cell.blink};
}

// Looks at the glyph alone. The background still matters and is compared separately, while
// foreground and blink do not show on an ordinary blank.
bool IsBlank(const EmulatedCell& cell) { return cell.glyph == U' '; }

int Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// CSI n F, with n left out when it is 1.
int Control(int n) { return 3 + (n == 1 ? 0 : Digits(n)); }

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Takes the cheaper of two sequences: a reset followed by every attribute wanted, or just the
// attributes that differ. An unknown pen allows the reset alone. From a reset to foreground 7 on
// background 1 the parameters are 0;37;41, so count is 3, length is 5 and the result is 3 + 5 + 2
// = 10 bytes.
int SgrBytes(const std::optional<Pen>& from, const Pen& to) {
    const auto backgroundLength = [](int colour) { return colour >= 8 ? 3 : 2; };  // 4x, 49 or 10x
    const auto bytes = [](int count, int length) { return 3 + length + (count - 1); };
    // From a reset, every attribute named.
    int count = 1;
    int length = 1;
    if (to.bold) ++count, length += 1;
    if (to.foreground >= 0) ++count, length += 2;
    if (to.background >= 0) ++count, length += backgroundLength(to.background);
    if (to.blink) ++count, length += 1;
    const int reset = bytes(count, length);
    if (!from) return reset;
    if (*from == to) return 0;
    count = 0;
    length = 0;
    // Switching bold or blink on takes one digit (1 or 5), switching it off takes two (22 or 25).
    // Going back to the terminal's own colour is 39 or 49, so it costs two digits like an ordinary
    // colour.
    if (from->bold != to.bold) ++count, length += to.bold ? 1 : 2;
    if (from->foreground != to.foreground) ++count, length += 2;
    if (from->background != to.background) ++count, length += backgroundLength(to.background);
    if (from->blink != to.blink) ++count, length += to.blink ? 1 : 2;
    return std::min(reset, bytes(count, length));
}

// Cursor positions from 0; a row of -1 is unknown, a column of -1 unknown or
// waiting to wrap (only CR, CHA and CUP are sure from there).
int Cup(int row, int column) {
    if (row == 0 && column == 0) return 3;
    return 3 + Digits(row + 1) + (column == 0 ? 0 : 1 + Digits(column + 1));
}

// Compares one absolute CUP with every pairing of a horizontal and a vertical move. From row 5,
// column 10 to row 7, column 0, CUP costs 4 bytes, but CR and two line feeds cost 3. An unknown
// row leaves just CUP; an unknown column rules out relative horizontal moves.
int MoveBytes(int fromRow, int fromColumn, int row, int column) {
    if (fromRow == row && fromColumn == column) return 0;
    int best = Cup(row, column);
    if (fromRow < 0) return best;
    int along[4];
    int alongCount = 0;
    if (fromColumn == column) {
        along[alongCount++] = 0;
    } else if (fromColumn >= 0) {
        const int distance = column > fromColumn ? column - fromColumn : fromColumn - column;
        // To the left, backspaces compete with CUB: a distance of 3 costs 3 bytes as backspaces
        // and 4 as a control sequence. To the right there is CUF; passing over cells by writing
        // them again is left to the search in LayRow.
        along[alongCount++] = column > fromColumn ? Control(distance) : std::min(Control(distance), distance);
    }
    along[alongCount++] = 1 + (column == 0 ? 0 : Control(column));  // CR, then forward
    along[alongCount++] = 3 + (column == 0 ? 0 : Digits(column + 1));  // CHA
    int vertical = 0;
    const int verticalAbsolute = 3 + (row == 0 ? 0 : Digits(row + 1));  // VPA
    if (row > fromRow)
        vertical = std::min({row - fromRow, Control(row - fromRow), verticalAbsolute});  // LF, CUD
    else if (row < fromRow)
        vertical = std::min(Control(fromRow - row), verticalAbsolute);  // CUU
    for (int i = 0; i < alongCount; ++i) best = std::min(best, along[i] + vertical);
    return best;
}

// The state handed from one laid-out row to the next. An empty pen means the colours are unknown,
// so the first write needs a full reset.
struct Where {
    std::optional<Pen> pen;
    int row = -1;
    int column = -1;
};

// What the frame wants, laid out over the whole terminal.
struct Wanted {
    int rows = 0;
    int columns = 0;
    std::vector<EmulatedCell> cells;
    int cursorRow = -1;  // the exact cell under a shown cursor
    int cursorColumn = -1;
    // Whether an erase fills with the current background. When false, no erase is considered and
    // every wrong cell has to be written.
    bool erase = false;
    // From this cell on, every cell is a blank in finalBackground.
    int finalFrom = 0;
    int finalBackground = -1;

    const EmulatedCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
    bool exact(int row, int column) const { return row == cursorRow && column == cursorColumn; }
};

// An ordinary blank is right when glyph and background agree. Any other cell, including a blank
// under the shown cursor, must agree in every attribute.
bool Shows(const EmulatedCell& shown, const Wanted& wanted, int row, int column) {
    const EmulatedCell& cell = wanted.at(row, column);
    if (IsBlank(cell) && !wanted.exact(row, column)) return IsBlank(shown) && shown.background == cell.background;
    return shown == cell;
}

struct RowLayout {
    int cost = Infinite;
    Where end;
    int finishing = Infinite;  // an erase below ends the frame here
    Where finishedAt;
};

// The shortest way through one row. States: the column reached, the pen,
// and where the cursor is (where the row was entered, waiting to wrap at
// its end, or a column of the row).
RowLayout LayRow(const Wanted& wanted, const std::vector<bool>& shown, int row, const Where& entry) {
    const int width = wanted.columns;
    std::vector<Pen> pens;
    const auto addPen = [&pens](const Pen& pen) {
        if (std::find(pens.begin(), pens.end(), pen) == pens.end()) pens.push_back(pen);
    };
    // With an unknown entry pen this is a placeholder, which the search refuses to write with. It
    // cannot be taken for a wanted pen, because WantedOf gives every cell a background of 0 or
    // more and the placeholder has -1.
    pens.push_back(entry.pen.value_or(Pen{}));  // index 0: the pen the row starts with
    for (int column = 0; column < width; ++column) {
        const EmulatedCell& cell = wanted.at(row, column);
        addPen(PenOf(cell));
        // A blank needs nothing but its background, so keeping the rest of the entry pen can be
        // cheaper. From foreground 7 on 1 to a blank with foreground 3 on 4, the cell's own pen
        // costs 8 bytes (33;44) and the kept one 5 (44).
        if (entry.pen && IsBlank(cell)) {
            Pen kept = *entry.pen;
            kept.background = cell.background;
            addPen(kept);
        }
    }
    const int penCount = static_cast<int>(pens.size());
    const int places = width + 2;  // 0 entry, 1 waiting to wrap, 2 + column
    // The extra column, equal to width, collects the finished paths. Columns are visited from left
    // to right and every step goes to a later one, so a cost is final by the time it is read.
    std::vector<int> cost(static_cast<std::size_t>((width + 1) * penCount * places), Infinite);
    const auto index = [&](int column, int pen, int place) {
        return static_cast<std::size_t>((column * penCount + pen) * places + place);
    };
    const auto sgr = [&](int from, int to) {
        if (from == to) return 0;
        return SgrBytes(from == 0 ? entry.pen : std::optional<Pen>(pens[static_cast<std::size_t>(from)]),
                        pens[static_cast<std::size_t>(to)]);
    };
    const auto move = [&](int place, int column) {
        if (place == 0) return MoveBytes(entry.row, entry.column, row, column);
        return MoveBytes(row, place == 1 ? -1 : place - 2, row, column);
    };
    const auto relax = [&](int column, int pen, int place, int value) {
        int& slot = cost[index(column, pen, place)];
        slot = std::min(slot, value);
    };
    RowLayout layout;
    cost[index(0, 0, 0)] = 0;
    for (int column = 0; column < width; ++column) {
        const EmulatedCell& cell = wanted.at(row, column);
        const bool blank = IsBlank(cell) && !wanted.exact(row, column);
        const bool right = shown[static_cast<std::size_t>(column)];
        // The erases that may start here: up to the end of each wrong
        // stretch of the run of blanks in this background, or of the row.
        int runEnd = column - 1;
        // Lengths are counted from this column and end at a wrong cell, because cells already
        // right can be passed for nothing. In a run over columns 10 to 19 with 10 to 12 and 15 to
        // 19 wrong, an erase starting at 10 may cover 3 or 10 cells.
        std::vector<int> erasable;
        if (wanted.erase && blank && !right) {
            while (runEnd + 1 < width && IsBlank(wanted.at(row, runEnd + 1)) && !wanted.exact(row, runEnd + 1) &&
                   wanted.at(row, runEnd + 1).background == cell.background)
                ++runEnd;
            for (int last = column; last <= runEnd; ++last)
                if (!shown[static_cast<std::size_t>(last)] &&
                    (last == runEnd || shown[static_cast<std::size_t>(last + 1)]))
                    erasable.push_back(last - column + 1);
        }
        const bool finishes = wanted.erase && blank && row * width + column >= wanted.finalFrom;
        for (int pen = 0; pen < penCount; ++pen) {
            for (int place = 0; place < places; ++place) {
                const int value = cost[index(column, pen, place)];
                if (value >= Infinite) continue;
                // A cell that is already right can be passed for nothing, with pen and cursor left
                // where they were. The move is paid for when the next write or erase needs it.
                if (right) relax(column + 1, pen, place, value);
                const int reach = value + move(place, column);
                // Writing in the last column leaves the cursor waiting to wrap, which is place 1.
                // Otherwise it stands on column + 1, and the offset of 2 makes that place column +
                // 3.
                const int after = column + 1 == width ? 1 : column + 3;
                for (int next = 0; next < penCount; ++next) {
                    if (next == 0 && !entry.pen) continue;
                    const Pen& writing = pens[static_cast<std::size_t>(next)];
                    const bool suits = blank ? writing.background == cell.background : writing == PenOf(cell);
                    if (!suits) continue;
                    const int painted = reach + sgr(pen, next);
                    relax(column + 1, next, after, painted + Utf8Length(cell.glyph));
                    // An erase of count characters leaves the cursor where it is, so the place
                    // stays that of this column although the path goes on behind the erased cells.
                    for (int count : erasable) relax(column + count, next, column + 2, painted + Control(count));
                    if (wanted.erase && blank && runEnd == width - 1 && !right)
                        relax(width, next, column + 2, painted + 3);  // EL
                    if (finishes && painted + 3 < layout.finishing) {
                        layout.finishing = painted + 3;  // ED
                        layout.finishedAt = Where{writing, row, column};
                    }
                }
            }
        }
    }
    for (int pen = 0; pen < penCount; ++pen) {
        for (int place = 0; place < places; ++place) {
            const int value = cost[index(width, pen, place)];
            if (value >= layout.cost) continue;
            layout.cost = value;
            // Index 0 goes back to entry.pen rather than to the list, so a pen that was unknown
            // and never set stays unknown for the next row. Place 0 likewise means that the cursor
            // never moved into this row.
            layout.end.pen = pen == 0 ? entry.pen : std::optional<Pen>(pens[static_cast<std::size_t>(pen)]);
            layout.end.row = place == 0 ? entry.row : row;
            layout.end.column = place == 0 ? entry.column : place == 1 ? -1 : place - 2;
        }
    }
    return layout;
}

// An unknown visibility compares equal to neither true nor false, so the switch is paid for in
// both cases. A cursor to be hidden needs no move, since its position does not show.
int CursorBytes(const Wanted& wanted, const Frame& frame, const Where& where, const std::optional<bool>& visible) {
    constexpr int Switch = 6;  // CSI ? 25 h or l
    if (!frame.cursorVisible) return visible == false ? 0 : Switch;
    return MoveBytes(where.row, where.column, wanted.cursorRow, wanted.cursorColumn) + (visible == true ? 0 : Switch);
}

// Row after row, each at its least; an erase below may end the frame early.
int LayScreen(const Wanted& wanted, const Frame& frame, const std::vector<EmulatedCell>* current, Where where,
              const std::optional<bool>& visible) {
    int total = 0;
    int best = Infinite;
    std::vector<bool> shown(static_cast<std::size_t>(wanted.columns));
    for (int row = 0; row < wanted.rows; ++row) {
        bool all = true;
        for (int column = 0; column < wanted.columns; ++column) {
            const bool right =
                current != nullptr &&
                Shows((*current)[static_cast<std::size_t>(row * wanted.columns + column)], wanted, row, column);
            shown[static_cast<std::size_t>(column)] = right;
            all = all && right;
        }
        if (all) continue;
        const RowLayout layout = LayRow(wanted, shown, row, where);
        // Compared before this row's full cost goes into total: the erase replaces the rest of
        // this row and all rows below, and after it just the cursor is left to settle.
        if (layout.finishing < Infinite)
            best = std::min(best, total + layout.finishing + CursorBytes(wanted, frame, layout.finishedAt, visible));
        total += layout.cost;
        where = layout.end;
    }
    return std::min(best, total + CursorBytes(wanted, frame, where, visible));
}

Wanted WantedOf(const Frame& frame, int rows, int columns, bool erase) {
    // The page attributes hold blue in bit 0 and red in bit 2, the terminal's colours the reverse,
    // so 1 and 4 change places. Attribute 0x1E becomes foreground 11 (6 gives 3, plus 8 for
    // bright) on background 4.
    constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    Wanted wanted;
    wanted.rows = rows;
    wanted.columns = columns;
    wanted.erase = erase;
    const int border = frame.border & 15;
    // The page covers the top left corner and the rest keeps the border colour, so the terminal
    // must have at least PageRows rows and PageColumns columns. The border may be one of the
    // bright backgrounds; a page cell may not, as the top bit of its attribute is blink.
    wanted.cells.assign(static_cast<std::size_t>(rows * columns),
                        EmulatedCell{.glyph = U' ', .foreground = -1, .background = Ansi[border & 7] + (border & 8)});
    for (int row = 0; row < PageRows; ++row) {
        for (int column = 0; column < PageColumns; ++column) {
            const Cell& cell = (*frame.page)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const int foreground = cell.attribute & 0x0F;
            wanted.cells[static_cast<std::size_t>(row * columns + column)] =
                EmulatedCell{.glyph = CodePage437CodePoint(cell.character),
                             .foreground = Ansi[foreground & 7] + (foreground & 8),
                             .background = Ansi[(cell.attribute >> 4) & 7],
                             .bold = false,
                             .blink = (cell.attribute & 0x80) != 0};
        }
    }
    if (frame.cursorVisible) {
        wanted.cursorRow = std::clamp(frame.cursorRow, 1, PageRows) - 1;
        wanted.cursorColumn = std::clamp(frame.cursorColumn, 1, PageColumns) - 1;
    }
    wanted.finalFrom = rows * columns;
    const EmulatedCell& last = wanted.cells.back();
    wanted.finalBackground = last.background;
    // Walks back from the last cell over blanks of the same background and stops at the cell under
    // a shown cursor, which an erase could not match exactly. If the last cell is no such blank,
    // finalFrom stays at rows * columns and no erase below is possible.
    while (wanted.finalFrom > 0) {
        const int at = wanted.finalFrom - 1;
        const EmulatedCell& cell = wanted.cells[static_cast<std::size_t>(at)];
        if (!IsBlank(cell) || cell.background != last.background || wanted.exact(at / columns, at % columns)) break;
        --wanted.finalFrom;
    }
    return wanted;
}

}  // namespace

KnownTerminal KnownFrom(const testing::EmulatedScreen& screen) {
    KnownTerminal known;
    known.rows = screen.rows();
    known.columns = screen.columns();
    for (int row = 1; row <= screen.rows(); ++row)
        for (int column = 1; column <= screen.columns(); ++column) known.cells.push_back(screen.at(row, column));
    known.pen = screen.pen();
    known.cursorRow = screen.cursorRow();
    // A pending wrap is passed on as column 0, which becomes -1 in LeastBytes, so that MoveBytes
    // trusts no relative horizontal move from there.
    known.cursorColumn = screen.wrapPending() ? 0 : screen.cursorColumn();
    known.cursorVisible = screen.cursorVisible();
    return known;
}

KnownTerminal NothingKnown(int rows, int columns) {
    KnownTerminal known;
    known.rows = rows;
    known.columns = columns;
    return known;
}

std::size_t LeastBytes(const KnownTerminal& from, const Frame& frame, bool backgroundColourErase) {
    const Wanted wanted = WantedOf(frame, from.rows, from.columns, backgroundColourErase);
    std::optional<Pen> pen;
    if (from.pen) pen = PenOf(*from.pen);
    // Known positions count from 1 and the search from 0, so an unknown 0 turns into the -1 that
    // MoveBytes expects.
    const Where start{pen, from.cursorRow - 1, from.cursorColumn - 1};
    const std::vector<EmulatedCell>* current = from.cells.empty() ? nullptr : &from.cells;
    int best = LayScreen(wanted, frame, current, start, from.cursorVisible);
    if (backgroundColourErase && best > 0) {
        // Or the whole screen erased first, in a background its blanks
        // take, with the pen of the blanks of that background most common.
        std::map<int, std::map<std::pair<int, int>, int>> blanks;  // background, then (foreground, blink): count
        for (const EmulatedCell& cell : wanted.cells)
            if (IsBlank(cell)) ++blanks[cell.background][{cell.foreground, cell.blink ? 1 : 0}];
        // Each background found among the wanted blanks is tried as the colour of a full erase,
        // and the cheapest total is kept if it beats drawing over the current screen.
        for (const auto& [background, pens] : blanks) {
            std::vector<Pen> tried;
            if (pen) tried.push_back(Pen{pen->foreground, background, pen->bold, pen->blink});
            const auto commonest = std::max_element(pens.begin(), pens.end(),
                                                    [](const auto& a, const auto& b) { return a.second < b.second; });
            tried.push_back(Pen{commonest->first.first, background, false, commonest->first.second == 1});
            // The erased screen as the search sees it: ordinary blanks of this background are
            // already right. A blank under the shown cursor is still written, as its foreground
            // differs from -1.
            const std::vector<EmulatedCell> cleared(
                wanted.cells.size(), EmulatedCell{.glyph = U' ', .foreground = -1, .background = background});
            for (const Pen& clearing : tried) {
                // The erase leaves the cursor in place, so the layout after it starts at the old
                // position but with the clearing pen now known.
                const int erase = SgrBytes(pen, clearing) + 4;  // CSI 2 J
                best = std::min(best, erase + LayScreen(wanted, frame, &cleared,
                                                        Where{clearing, start.row, start.column}, from.cursorVisible));
            }
        }
    }
    return static_cast<std::size_t>(best);
}

}  // namespace tax1989::bench
