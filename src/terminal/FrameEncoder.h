// The bytes that bring a terminal from the frame it shows to the next one: diffed ECMA-48 output.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/Pen.h"
#include "ui/Page.h"
#include "ui/Terminal.h"

namespace tax1989 {

struct TerminalSize {
    int rows = PageRows;
    int columns = PageColumns;

    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Shown instead of the page while the terminal is smaller than the page.
inline constexpr std::string_view SmallTerminalNotice = "Please enlarge the terminal to at least 80 x 25";

inline bool HoldsPage(TerminalSize size) { return size.rows >= PageRows && size.columns >= PageColumns; }

// Remembers what the terminal shows (cells, colours, cursor) so that each
// frame sends only what the terminal lacks. Pure: it makes bytes and touches
// no device.
//
// Every cell byte goes out as its code page 437 glyph in UTF-8, so no byte of
// a page ever reaches the terminal as a control character; the only control
// bytes sent are the encoder's own sequences, CR, LF and BS.
//
// A blank shows only its background, so blanks are compared by background
// alone and may be made by erasing, where erasing paints the current
// background; the cell under a shown cursor is always written in its own
// colours, since the cursor may take them.
class FrameEncoder {
public:
    // colourCount as terminfo reports it: below 16 the bright foregrounds are
    // sent as bold with the eight basic colours. backgroundColourErase tells
    // whether erasing (EL, ED, ECH) fills with the current background;
    // without it blanks are written, since an erase would leave the
    // terminal's own colours, which no page uses.
    explicit FrameEncoder(int colourCount = 16, bool backgroundColourErase = true);

    // The bytes that make a terminal of this size, which holds the page,
    // show the frame. On a terminal larger than the page the page stands at
    // the top left and the rest is painted in the border colour.
    std::string encode(const Frame& frame, TerminalSize size);
    // The bytes that show the notice alone on a terminal too small for the
    // page. Whether the notice still stands is the terminal's to know; the
    // next frame is drawn whole.
    std::string encodeNotice(TerminalSize size);

    // Forgets what the terminal shows, so the next frame is drawn whole
    // (after a resize, a resume, or anything else that may have touched it).
    void forget();

private:
    // A frame that changes this many words of four cells is drawn both on
    // the screen as it is and on a cleared one, and the shorter is sent.
    static constexpr int ClearingWords = PageColumns / 4 * PageRows / 5;

    // How much of a cell of shown_ the terminal is known to show.
    enum class Known : std::uint8_t {
        Nothing,  // anything at all: it must be drawn
        Exactly,  // the character in the colours of shown_
        Background,  // a blank erased in the background of shown_, in a foreground of the terminal's own
    };

    // Where and how the frame being encoded may be erased.
    struct Plan {
        const Page* page = nullptr;
        int cursorRow = -1;  // the cell that must be exact, 0-based; -1 none
        int cursorColumn = -1;
        // From this cell (row * PageColumns + column) to the end every cell is
        // a blank in finalBackground, the cursor's cell excepted; found when
        // first asked (finalFrom()), -1 until then.
        mutable int finalFrom = -1;
        int finalBackground = 0;
        // The rows that differ from last_, the columns from the first to
        // the last changed cell of each, and the last of the rows.
        std::array<bool, PageRows> changed{};
        std::array<std::uint8_t, PageRows> changedFrom{};
        std::array<std::uint8_t, PageRows> changedTo{};
        int lastChangedRow = -1;
        int changedWords = 0;  // the words of four cells that differ from last_
    };

    // The steps of encode: what changed since the last frame, the page drawn
    // whole or only where it differs, and the page remembered as drawn.
    Plan planFrame(const Frame& frame, bool redraw) const;
    void drawWhole(const Plan& plan, const Frame& frame, TerminalSize size);
    // Cleared: the screen erased first, where erasing may do so.
    void drawDifference(const Plan& plan, const Frame& frame, bool cleared);
    void placeCursor(const Plan& plan, const Frame& frame);
    static std::uint64_t ChangeOf(const Frame& frame, const Page& shown, const FrameEncoder& encoder);
    void remember(const Plan& plan);

    Pen borderPen(std::int16_t border) const;
    int borderBackground() const;
    void setPen(const Pen& pen);
    void moveTo(int row, int column);
    void putCell(int row, int column, const Cell& cell, bool exact);
    bool shows(int row, int column, const Cell& cell, bool exact) const;
    int finalFrom(const Plan& plan) const;
    bool mayEraseLine(int background) const;
    bool mayEraseBelow(int background) const;
    void clearScreen(int background);
    void markErased(int row, int fromColumn, int toColumn, int background);
    void drawChanges(const Plan& plan, bool everyRow);
    void drawRow(const Plan& plan, int row, bool everyCell);
    // drawRow, or what it made before from the same row, the same terminal
    // row and the same pen and cursor: the same bytes and the same row
    // shown after them.
    void drawRowRemembered(const Plan& plan, int row, bool everyCell);
    void approach(const Plan& plan, int row, int column);
    int drawBlanks(const Plan& plan, int row, int column, const std::array<bool, PageColumns>& needed, int last);
    void paintBorder(std::int16_t border);
    void showNotice(TerminalSize size);
    void setCursorVisible(bool visible);

    bool eightColours_;
    bool backgroundColourErase_;

    std::string out_;
    TerminalSize size_{};

    // What the terminal shows. pageKnown_ false: nothing of it is known.
    Page shown_{};
    std::array<std::array<Known, PageColumns>, PageRows> known_{};
    // Each cell of shown_ as compared with a wanted one (a blank by its
    // background alone).
    std::array<std::array<std::uint16_t, PageColumns>, PageRows> keys_{};
    // The page of the last frame, every cell of which the terminal shows: a
    // row unchanged since then needs nothing.
    Page last_{};
    bool pageKnown_ = false;
    bool screenDone_ = false;  // an erase below has made the rest of this frame
    std::int16_t border_ = 0;

    bool penKnown_ = false;
    Pen pen_{};
    // The cell attribute the pen was last set from, or -1: a cell with the
    // same attribute needs no look at the pen.
    int penAttribute_ = -1;
    // The terminal's cursor; column 0 when unknown (after the last column of
    // the terminal is written the cursor waits to wrap), row 0 when unknown.
    int row_ = 0;
    int column_ = 0;
    // -1 unknown, 0 hidden, 1 shown.
    int cursorShown_ = -1;

    // Rows drawn before, with what was drawn and what it left, and which way
    // of drawing a large change won: screens come back (a page, the menu it
    // was opened from), and a row drawn again on the same terminal row costs
    // a copy, a change made before is drawn one way only. Shared by copies
    // of the encoder, which make the same bytes for the same row.
    class Memo;
    Memo& memo();
    // Whether drawing this change on a cleared screen won before.
    std::optional<bool> rememberedChoice(std::uint64_t change);
    void rememberChoice(std::uint64_t change, bool cleared);
    std::shared_ptr<Memo> memo_;
};

}  // namespace tax1989
