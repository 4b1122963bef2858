// A small terminal emulator for tests: applies the bytes the program sends and records anything unexpected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tax1989::testing {

// A colour of -1 is the terminal's default colour.
struct EmulatedCell {
    char32_t glyph = U' ';
    int foreground = -1;  // 0..7 from SGR 30-37, 8..15 from SGR 90-97
    int background = -1;  // 0..7 from SGR 40-47, 8..15 from SGR 100-107
    bool bold = false;
    bool blink = false;

    friend bool operator==(const EmulatedCell&, const EmulatedCell&) = default;
};

// Understands only what a careful encoder needs: CUP, CUU, CUD, CUF, CUB,
// CHA, VPA, EL, ED, ECH, SGR, DECTCEM, the alternate screen, CR, LF, BS and
// UTF-8 text, with the wait to wrap after the last column. An erase leaves
// blanks in the terminal's own foreground, and in its own background too
// unless backgroundColourErase gives them the current one. Anything else, and any
// use of the cursor that terminals disagree on (a relative move while a wrap
// is pending, a scroll), is recorded in faults.
class EmulatedScreen {
public:
    EmulatedScreen(int rows, int columns, bool backgroundColourErase = true);

    // A new size with every cell garbage, as after a terminal reflows.
    void resize(int rows, int columns);
    void apply(std::string_view bytes);

    const EmulatedCell& at(int row, int column) const;
    // The glyphs of a row as UTF-8.
    std::string rowText(int row) const;

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    // The SGR state text is written in, and whether the cursor waits to wrap.
    const EmulatedCell& pen() const { return pen_; }
    bool wrapPending() const { return wrapPending_; }
    bool alternateScreen() const { return alternateScreen_; }

    std::vector<std::string> faults;

private:
    void control(std::string_view parameters, char final);
    void graphicRendition(std::string_view parameters);
    void put(char32_t glyph);
    void erase(int row, int fromColumn, int toColumn);
    void fault(std::string what);
    EmulatedCell& cell(int row, int column);

    int rows_;
    int columns_;
    bool backgroundColourErase_;
    std::vector<EmulatedCell> cells_;
    EmulatedCell pen_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    bool cursorVisible_ = true;
    bool alternateScreen_ = false;

    // Parser state between calls of apply.
    std::string sequence_;
    bool inEscape_ = false;
    char32_t codePoint_ = 0;
    int continuationBytes_ = 0;
};

// The bytes of a UTF-8 text as code points (for comparing glyphs).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tax1989::testing
