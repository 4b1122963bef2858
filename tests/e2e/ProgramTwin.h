// The same program in the test's own process, fed the keys a tmux session is sent: its screen is what the pane must show.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/Assembly.h"
#include "model/CodePage437.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"
#include "ui/Page.h"
#include "support/ScriptedTerminal.h"
#include "ui/RunProgram.h"

namespace tax1989::testing {

// What a terminal was last asked to show: the page and the cursor.
struct ShownFrame {
    Page page{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;
    int bellsRung = 0;  // by every frame so far
};

// A terminal whose readKey blocks until the test presses a key, so the
// program can be run on its own thread and asked where it stands.
class BlockingTerminal : public Terminal {
public:
    void present(const Frame& frame) override {
        std::lock_guard lock(mutex_);
        shown_ = {*frame.page, frame.cursorRow, frame.cursorColumn, frame.cursorVisible,
                  shown_.bellsRung + (frame.bell ? 1 : 0)};
    }
    KeyText readKey() override {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !keys_.empty() || stopping_; });
        waiting_ = false;
        if (keys_.empty()) throw ScriptEnded{};
        KeyText key = keys_.front();
        keys_.pop_front();
        return key;
    }

    void press(const KeyText& key) {
        std::lock_guard lock(mutex_);
        keys_.push_back(key);
        changed_.notify_all();
    }
    // The frame shown once the program has taken every key and waits for
    // the next one, or has ended.
    ShownFrame settled() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return (waiting_ && keys_.empty()) || ended_; });
        return shown_;
    }
    void stop() {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    void end() {
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<KeyText> keys_;
    ShownFrame shown_;
    bool waiting_ = false;
    bool stopping_ = false;
    bool ended_ = false;
};

// The assembled program on a blocking terminal, a fixed clock and a
// capturing printer, in the current directory. Between settled() and the
// next press() it is parked in readKey, so its state may be read.
class ProgramTwin {
public:
    ProgramTwin() {
        AttachEverything(state_);
        thread_ = std::thread([this] {
            try {
                status_ = runProgram(state_);
            } catch (const ScriptEnded&) {}
            terminal_.end();
        });
    }
    ~ProgramTwin() {
        terminal_.stop();
        thread_.join();
    }
    ProgramTwin(const ProgramTwin&) = delete;
    ProgramTwin& operator=(const ProgramTwin&) = delete;

    void press(const KeyText& key) { terminal_.press(key); }
    ShownFrame settled() { return terminal_.settled(); }
    const ProgramState& state() const { return state_; }
    std::optional<int> exitStatus() const { return status_; }

private:
    BlockingTerminal terminal_;
    FixedClock clock_;
    CapturingPrinter printer_;
    Platform platform_{terminal_, printer_, clock_};
    ProgramState state_{platform_};
    std::optional<int> status_;
    std::thread thread_;
};

// What the pane must hold for one cell of a page: its code page 437 glyph,
// and its attribute as SGR colours. Palette colours 0..7 are ANSI colours
// with blue and red, cyan and brown swapped; bright foregrounds are SGR 90-97
// on a 16-colour terminal and bold with 30-37 on an 8-colour one; a
// background has only its low three bits.
inline PaneCell ExpectedPaneCell(const Cell& cell, bool eightColours) {
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int foreground = cell.attribute & 0x0F;
    const bool bright = foreground >= 8;
    PaneCell expected;
    expected.glyph = std::string(CodePage437Glyph(cell.character));
    expected.foreground = Ansi[foreground & 7] + (bright && !eightColours ? 8 : 0);
    expected.bold = bright && eightColours;
    expected.background = Ansi[(cell.attribute >> 4) & 7];
    expected.blink = (cell.attribute & 0x80) != 0;
    return expected;
}

inline std::string Describe(const PaneCell& cell) {
    return "'" + cell.glyph + "' fg " + std::to_string(cell.foreground) + " bg " + std::to_string(cell.background) +
           (cell.bold ? " bold" : "") + (cell.blink ? " blink" : "") + (cell.reverse ? " reverse" : "");
}

inline std::string PageRowText(const Page& page, int row) {
    std::string text;
    for (const Cell& cell : page[static_cast<std::size_t>(row - 1)]) text += CodePage437Glyph(cell.character);
    return text;
}

// A blank shows only its background (and reverse video), so an erased one,
// whatever foreground the terminal gave it, looks the same. Blanks erased
// at the end of a line are not in tmux's capture at all; their colours are
// the emulated terminal's to check.
inline bool LooksTheSame(const PaneCell& shown, const PaneCell& expected) {
    if (shown == expected) return true;
    if (expected.glyph != " ") return false;
    return shown.glyph.empty() ||
           (shown.glyph == " " && shown.background == expected.background && shown.reverse == expected.reverse);
}

// The first cells where the pane differs from the page (at most a few, one
// line each); empty when they agree. Rows for which `skipRow` holds are not
// compared. The cell under a shown cursor (cursorRow, cursorColumn from 1; 0
// for none) must match in every colour, since the cursor may take them.
template <typename SkipRow>
std::string PaneDifferences(const PaneCells& pane, const Page& page, bool eightColours, SkipRow skipRow,
                            int cursorRow = 0, int cursorColumn = 0) {
    std::string differences;
    int count = 0;
    for (int row = 1; row <= PageRows; ++row) {
        if (skipRow(row)) continue;
        for (int column = 1; column <= PageColumns; ++column) {
            const PaneCell expected = ExpectedPaneCell(
                page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)], eightColours);
            const PaneCell& shown = pane[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            const bool underCursor = row == cursorRow && column == cursorColumn;
            if (underCursor ? shown == expected : LooksTheSame(shown, expected)) continue;
            if (++count > 6) return differences + "...\n";
            differences += "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows " +
                           Describe(shown) + ", expected " + Describe(expected) + "\n";
        }
    }
    return differences;
}

}  // namespace tax1989::testing
