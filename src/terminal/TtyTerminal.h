// The real terminal: the tty in raw mode, the alternate screen, diffed output and decoded keys.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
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

    // One write of the changes since the frame last shown, and no other
    // system call: the size is the one last asked.
    void present(const Frame& frame) override;
    // Waits in poll() on the terminal and on resizes; a resize, or a return
    // from suspension, asks the size again and draws the last frame whole
    // meanwhile.
    KeyText readKey() override;

    int colourCount() const { return colourCount_; }

private:
    TtyTerminal(int input, int output, int colourCount, bool backgroundColourErase);
    void show();
    void redraw();
    bool takeRedrawNotices();

    int input_;
    int output_;
    int colourCount_;
    FrameEncoder encoder_;
    // Asked when the terminal is opened and after each redraw notice.
    TerminalSize size_{};
    KeyDecoder decoder_;
    std::deque<KeyText> keys_;
    // A copy of the last frame, so it can be drawn again after a resize.
    Page page_{};
    Frame frame_{};
    bool hasFrame_ = false;
};

}  // namespace tax1989
