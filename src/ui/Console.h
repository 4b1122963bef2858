// The console: four display pages in memory, the cursor, the colours, answer lines and keys.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

    void clearScreen();
    void placeCursor(int row, int column);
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
    std::string askTextInPlace(Cp437View prompt, const AnswerKeys& otherKeys);
    // The same in place without other keys, the prompt as it stands: no
    // "? " after it.
    std::string askLine(Cp437View prompt);
    // An answer line that only waits to go on: a click anywhere is Enter.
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

protected:
    void putCharacter(unsigned char character) override;
    void lineEnd() override;
    int column() const override { return column_; }

private:
    // The line typed up to Enter (or Esc or Ctrl+C, which give the empty answer).
    std::string readAnswerLine(const AnswerKeys* otherKeys = nullptr);
    // Acts on one key of the answer; true when the key ends it.
    bool answerKeyEnds(AnswerLine& line, const KeyText& key, const AnswerKeys* otherKeys);
    void typeAnswerKey(AnswerLine& line, const KeyText& key);
    void eraseAnswerCharacter(AnswerLine& line);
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
    bool interrupted_ = false;
    bool bellPending_ = false;
    ColourTriplet colours_{};
};

}  // namespace tax1989
