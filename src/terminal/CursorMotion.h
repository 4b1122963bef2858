// Cursor motion: the shortest bytes that take the terminal's cursor from one cell to another.
#pragma once

#include <cstdint>
#include <string>

namespace tax1989 {

// A cursor move: absolute (CUP), or first along the current row and then up
// or down, which keeps the column.
struct CursorMove {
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
CursorMove ShortestMove(int fromRow, int fromColumn, int row, int column);
// Appends the bytes of a move ShortestMove gave for the same coordinates.
void AppendMove(std::string& out, const CursorMove& move, int fromRow, int fromColumn, int row, int column);

}  // namespace tax1989
