// Cursor motion: CUP, or a step along the row (CUF, BS, CUB, CR, CHA) and one up or down (LF, CUD, CUU, VPA).
#include "terminal/CursorMotion.h"

#include <algorithm>

#include "terminal/EscapeSequence.h"

namespace tax1989 {

CursorMove ShortestMove(int fromRow, int fromColumn, int row, int column) {
    CursorMove best;
    best.size = 3 + (row != 1 || column != 1 ? DigitCount(row) + (column != 1 ? 1 + DigitCount(column) : 0) : 0);
    if (fromRow == 0) return best;

    CursorMove::Vertical vertical = CursorMove::Vertical::Stay;
    int verticalSize = 0;
    if (row > fromRow && row - fromRow <= 4) {
        vertical = CursorMove::Vertical::LineFeeds;
        verticalSize = row - fromRow;
    } else if (row != fromRow) {
        const int relative = ControlSize(row > fromRow ? row - fromRow : fromRow - row);
        const int absolute = 3 + DigitCount(row);
        vertical = absolute < relative ? CursorMove::Vertical::ToRow
                   : row > fromRow     ? CursorMove::Vertical::Down
                                       : CursorMove::Vertical::Up;
        verticalSize = std::min(absolute, relative);
    }
    const auto consider = [&](CursorMove::Along along, int alongSize) {
        if (alongSize + verticalSize < best.size)
            best =
                CursorMove{.absolute = false, .along = along, .vertical = vertical, .size = alongSize + verticalSize};
    };
    if (fromColumn == column)
        consider(CursorMove::Along::Stay, 0);
    else if (fromColumn != 0 && column > fromColumn)
        consider(CursorMove::Along::Forward, ControlSize(column - fromColumn));
    else if (fromColumn != 0 && fromColumn - column <= 3)
        consider(CursorMove::Along::Backspaces, fromColumn - column);
    else if (fromColumn != 0)
        consider(CursorMove::Along::Back, ControlSize(fromColumn - column));
    if (column == 1)
        consider(CursorMove::Along::Return, 1);
    else
        consider(CursorMove::Along::ReturnForward, 1 + ControlSize(column - 1));
    consider(CursorMove::Along::ToColumn, 3 + DigitCount(column));
    return best;
}

void AppendMove(std::string& out, const CursorMove& move, int fromRow, int fromColumn, int row, int column) {
    EscapeSequence s;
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
    case CursorMove::Along::Stay: break;
    case CursorMove::Along::Forward: s.control(column - fromColumn, 'C'); break;
    case CursorMove::Along::Backspaces:
        for (int k = column; k < fromColumn; ++k) s.add('\b');
        break;
    case CursorMove::Along::Back: s.control(fromColumn - column, 'D'); break;
    case CursorMove::Along::Return: s.add('\r'); break;
    case CursorMove::Along::ReturnForward: s.add('\r').control(column - 1, 'C'); break;
    case CursorMove::Along::ToColumn: s.add("\x1b[").number(column).add('G'); break;
    }
    switch (move.vertical) {
    case CursorMove::Vertical::Stay: break;
    case CursorMove::Vertical::LineFeeds:
        for (int r = fromRow; r < row; ++r) s.add('\n');
        break;
    case CursorMove::Vertical::Down: s.control(row - fromRow, 'B'); break;
    case CursorMove::Vertical::Up: s.control(fromRow - row, 'A'); break;
    case CursorMove::Vertical::ToRow: s.add("\x1b[").number(row).add('d'); break;
    }
    out.append(s.view());
}

}  // namespace tax1989
