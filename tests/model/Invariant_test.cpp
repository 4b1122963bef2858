// The invariants the program checks in every build: a broken one stops the run instead of reading past a table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/TestProgram.h"
#include "terminal/FrameEncoder.h"

namespace tax1989 {
namespace {

// Tries values on a bound and just past it, expecting the call to go through on the bound and to
// throw std::logic_error beyond it. The first test does this for the catalogue's index, the second
// for the terminal size and cursor position given to the frame encoder.
TEST(Invariant, CatalogueIndexStaysInsideTheCatalogue) {
    struct Case {
        std::string name;
        int index;
        bool holds;
    };
    const LineCatalogue& catalogue = testing::LoadedProgram().tables.catalogue;
    // The end row is a real row, so lineCount itself is a valid index and the first refused one is
    // lineCount + 1.
    const Case cases[] = {
        {.name = "row 0", .index = 0, .holds = true},
        {.name = "the end row", .index = catalogue.lineCount, .holds = true},
        {.name = "before row 0", .index = -1, .holds = false},
        {.name = "past the end row", .index = catalogue.lineCount + 1, .holds = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ", index " + std::to_string(c.index));
        if (c.holds) {
            EXPECT_NO_THROW(static_cast<void>(catalogue[c.index]));
        } else {
            EXPECT_THROW(static_cast<void>(catalogue[c.index]), std::logic_error);
        }
    }
}

TEST(Invariant, FrameIsEncodedOnlyOntoATerminalThatHoldsThePage) {
    struct Case {
        std::string name;
        TerminalSize size;
        int cursorRow;
        int cursorColumn;
        bool holds;
    };
    // Sizes give rows before columns, and the cursor counts from 1, so row 25 and column 80 are
    // the page's last cell and 26 or 81 is already outside.
    const Case cases[] = {
        {.name = "80 x 25", .size = {25, 80}, .cursorRow = 25, .cursorColumn = 80, .holds = true},
        {.name = "larger", .size = {30, 100}, .cursorRow = 1, .cursorColumn = 1, .holds = true},
        {.name = "a row short: the notice's case", .size = {24, 80}, .cursorRow = 1, .cursorColumn = 1, .holds = false},
        {.name = "a column short", .size = {25, 79}, .cursorRow = 1, .cursorColumn = 1, .holds = false},
        {.name = "cursor below the page", .size = {25, 80}, .cursorRow = 26, .cursorColumn = 1, .holds = false},
        {.name = "cursor past column 80", .size = {25, 80}, .cursorRow = 1, .cursorColumn = 81, .holds = false},
    };
    // The frames below keep a pointer to this page, so it has to outlive the loop.
    const Page page{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new encoder for each case keeps one case from depending on what an earlier one
        // encoded.
        FrameEncoder encoder;
        const Frame frame{
            .page = &page, .cursorRow = c.cursorRow, .cursorColumn = c.cursorColumn, .cursorVisible = true};
        if (c.holds) {
            EXPECT_NO_THROW(encoder.encode(frame, c.size));
        } else {
            EXPECT_THROW(encoder.encode(frame, c.size), std::logic_error);
        }
    }
}

}  // namespace
}  // namespace tax1989
