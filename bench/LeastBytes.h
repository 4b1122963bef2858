// The least bytes a terminal needs to go from what it shows to a frame: a yardstick for the encoder, made without it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "support/EmulatedScreen.h"
#include "ui/Terminal.h"

namespace tax1989::bench {

// What is known of an ECMA-48 terminal before a frame: its cells, the SGR
// state, the cursor and whether it is shown. Unknown parts are empty.
struct KnownTerminal {
    int rows = 25;
    int columns = 80;
    std::vector<testing::EmulatedCell> cells;  // empty: none is known
    std::optional<testing::EmulatedCell> pen;
    int cursorRow = 0;  // from 1; 0 unknown
    int cursorColumn = 0;  // from 1; 0 unknown, or waiting to wrap
    std::optional<bool> cursorVisible;
};

// Everything the emulated terminal shows, as known after its last frame.
KnownTerminal KnownFrom(const testing::EmulatedScreen& screen);
// A terminal of that size of which nothing is known (first frame, resize).
KnownTerminal NothingKnown(int rows, int columns);

// The least bytes, on a terminal of 16 colours, that make it show the frame
// (the page at the top left in SGR colours, the border colour around it)
// with the cursor as the frame asks. Counted over cursor moves (CUP, CHA,
// VPA, CUF, CUB, CUD, CUU, CR, LF, BS), SGR changes, glyphs in UTF-8, and,
// where erasing paints the current background, EL, ECH and ED; the cell
// under a shown cursor must be exact. Each row is laid out at its least
// given where the one before it left the cursor and the pen.
std::size_t LeastBytes(const KnownTerminal& from, const Frame& frame, bool backgroundColourErase);

}  // namespace tax1989::bench
