// The console: four display pages in memory, the cursor, the colours, answer lines and keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/CodePage437.h"
#include "ui/AnswerLine.h"
#include "ui/Colours.h"
#include "ui/ItemWriter.h"
#include "ui/Keys.h"
#include "ui/Page.h"
#include "ui/Terminal.h"

namespace tax1989 {

inline constexpr int NormalPage = 1;
inline constexpr int HelpMenuPage = 2;
inline constexpr int HelpTextPage = 3;

// Answer lines hold at most this many characters; further typing is ignored.
inline constexpr int MaxAnswerLength = 255;

// A text at a row and column of the screen.
struct PlacedText {
    int row;
    int column;
    Cp437View text;
};

// What an answer line does with a key it does not take itself (an extended
// key, Tab, a click): nothing, other text in the line instead of what was
// typed (UTF-8), or the line ended as Enter ends it.
struct AnswerEdit {
    std::optional<std::string> text;
    bool enter = false;
};
using AnswerKeys = std::function<AnswerEdit(const KeyText& key, const std::string& line)>;

class Console : public ItemWriter {
public:
    // pageCount 4 for a display with pages, 1 for a single-page display.
    explicit Console(Terminal& terminal, int pageCount = 4);

    // Clears the active page; its focus goes too.
    void clearScreen();
    void placeCursor(int row, int column);
    // Where the terminal cursor stands, shown, while the active page waits
    // for a key outside an answer line: the selected item or the current
    // field, which screen readers follow. A page without one hides it.
    void setFocus(int row, int column);
    void setColours(const ColourTriplet& colours);
    // The text from the row and column on, the line ended when asked.
    void writeAt(int row, int column, Cp437View text, bool lineEnd = false);
    void writeAt(const PlacedText& placed, bool lineEnd = false) {
        writeAt(placed.row, placed.column, placed.text, lineEnd);
    }
    // The answer as typed, in UTF-8 (the screen shows it in code page 437).
    // Esc and Ctrl+C end the line with the empty answer.
    std::string askText(Cp437View prompt);
    // The same, with the keys an answer line ignores given to otherKeys. It
    // may write elsewhere on the page; the cursor and colours come back.
    std::string askText(Cp437View prompt, const AnswerKeys& otherKeys);
    // The same, but a refused answer is asked again where the first was,
    // "Redo from start" on the row below, so that nothing scrolls.
    // moreKeys, lines of the keys otherKeys takes, follow the answer line's
    // own in the window F1 opens.
    std::string askTextInPlace(Cp437View prompt, const AnswerKeys& otherKeys,
                               std::span<const std::string_view> moreKeys = {});
    // The same in place without other keys, the prompt as it stands: no
    // "? " after it.
    std::string askLine(Cp437View prompt);
    // An answer line that only waits to go on: a click anywhere (outside the
    // typed answer) is Enter.
    std::string askToGoOn(Cp437View prompt);
    double askNumber(Cp437View prompt);
    // Whether the last answer line was ended by Ctrl+C.
    bool answerInterrupted() const { return interrupted_; }
    // Presents the visible page, then waits for a key; nothing is echoed.
    KeyText readKey();
    // Rings the terminal's bell with the next frame presented.
    void bell() { bellPending_ = true; }
    // Whether a key is waiting to be read; it stays waiting.
    bool keyWaiting() { return terminal_.keyWaiting(); }
    bool showPages(int active, int visible);
    // The active page's cells become these (a layout made before and kept);
    // the cursor and colours stay.
    void putCells(const Page& cells) { activeCells() = cells; }
    void copyPage(int from, int to);
    // Shows the visible page on the terminal now (between animation steps).
    void present();

    const Page& page(int number) const { return pages_[static_cast<std::size_t>(number)]; }
    int activePage() const { return active_; }
    int visiblePage() const { return visible_; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }  // 81 while a wrap is pending
    const ColourTriplet& colours() const { return colours_; }
    int pageCount() const { return pageCount_; }

    // The active page as it stands, with its focus, the cursor and the
    // colours, to be put back by restore once a window over it closes.
    struct Snapshot {
        Page cells{};
        std::optional<std::array<int, 2>> focus;
        int row = 1;
        int column = 1;
        ColourTriplet colours{};
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

    // The keys that work in an answer line, as the window F1 opens there
    // lists them.
    static std::span<const std::string_view> AnswerLineKeys();

protected:
    void putCharacter(unsigned char character) override;
    void lineEnd() override;
    int column() const override { return column_; }

private:
    // The line typed up to Enter (or Esc or Ctrl+C, which give the empty answer).
    std::string readAnswerLine(const AnswerKeys* otherKeys = nullptr);
    // Acts on one key of the answer; true when the key ends it.
    bool answerKeyEnds(AnswerLine& line, const KeyText& key, const AnswerKeys* otherKeys);
    // Acts on the keys that edit the line in place; true when the key was one.
    bool editsAnswer(AnswerLine& line, const KeyText& key);
    // Changes the line by edit, then draws it again from the first character
    // that may have moved, its cursor at the end (row_, column_) as typing
    // at the end leaves it.
    template <typename Edit>
    void changeAnswer(AnswerLine& line, Edit edit);
    void typeAnswerKey(AnswerLine& line, const KeyText& key);
    // The cell so many cells before the console's cursor, across row starts
    // as the answer wrapped.
    std::array<int, 2> cellBack(std::size_t cells) const;
    // The cell of character k of the line (k == size(): the cell after the
    // last, where the console's cursor stands), counted back from the end.
    std::array<int, 2> answerCell(const AnswerLine& line, std::size_t k) const;
    // The character a click falls on (or the end), or nothing outside the answer.
    std::optional<std::size_t> answerPositionAt(const AnswerLine& line, const MouseClick& click) const;
    // Asks until answerOf accepts the typed line, "Redo from start" after each refusal.
    template <typename AnswerOf>
    auto askUntilAccepted(Cp437View prompt, AnswerOf answerOf, const AnswerKeys* otherKeys = nullptr,
                          bool inPlace = false, bool questionMark = true);
    void scrollUp();
    Page& activeCells() { return pages_[static_cast<std::size_t>(active_)]; }

    Terminal& terminal_;
    int pageCount_;
    std::array<Page, 4> pages_{};
    int active_ = 0;
    int visible_ = 0;
    int row_ = 1;
    int column_ = 1;
    bool cursorShown_ = false;
    // While an answer is typed: the cell of its cursor, which the frame shows.
    std::array<int, 2> answerCursor_{1, 1};
    std::array<std::optional<std::array<int, 2>>, 4> focus_{};
    std::span<const std::string_view> moreKeys_;  // of the question being asked
    bool interrupted_ = false;
    bool bellPending_ = false;
    ColourTriplet colours_{};
};

}  // namespace tax1989
