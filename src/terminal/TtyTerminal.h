// The real terminal: the tty in raw mode, the alternate screen, diffed output and decoded keys.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>
#include <unistd.h>

#include "terminal/FrameEncoder.h"
#include "terminal/KeyDecoder.h"
#include "ui/Terminal.h"

namespace tax1989 {

// The program has no terminal to run on.
class TerminalUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns the terminal from Open to destruction. While it is open the terminal
// is in raw mode on the alternate screen; it is given back as it was on every
// way out: destruction, exit, the signals INT, QUIT, TERM, HUP, ABRT, SEGV
// and PIPE (restored, then the signal's default action), and Ctrl+Z, which
// suspends the program and sets the terminal up again when it continues.
// Ctrl+C is an ordinary key. At most one is open at a time.
class TtyTerminal : public Terminal {
public:
    // Throws TerminalUnavailable when input or output is not a terminal. The
    // terminal's description (TERM) gives the colour count and extra key
    // strings; an unknown one means 8 colours and xterm keys.
    static std::unique_ptr<TtyTerminal> Open(int input = STDIN_FILENO, int output = STDOUT_FILENO);
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;

    // One write of the changes since the frame last shown.
    void present(const Frame& frame) override;
    // Waits in poll() on the terminal and on resizes; a resize, or a return
    // from suspension, draws the last frame whole again meanwhile. Keys
    // typed while the terminal is too small for the page (the notice stands
    // instead) are dropped, with a bell.
    KeyText readKey() override;
    // Takes what the terminal has sent without waiting; a key stays queued.
    bool keyWaiting() override;

    int colourCount() const { return colourCount_; }

private:
    TtyTerminal(int input, int output, int colourCount, bool backgroundColourErase);
    void show();
    bool takeRedrawNotices();
    // Decoded keys to keys_, or dropped while the terminal is too small.
    void queue(std::vector<KeyText> keys);

    int input_;
    int output_;
    int colourCount_;
    FrameEncoder encoder_;
    KeyDecoder decoder_;
    std::deque<KeyText> keys_;
    // A copy of the last frame, so it can be drawn again after a resize.
    Page page_{};
    Frame frame_{};
    bool hasFrame_ = false;
};

}  // namespace tax1989
