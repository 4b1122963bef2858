// The real terminal: the tty in raw mode, the alternate screen, diffed output and decoded keys.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string_view>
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

// Raised by readKey when a signal asks the program to end (every signal
// whose default action ends the process, but the faults), or the terminal
// hangs up (as SIGHUP). The terminal is still the program's: the program
// keeps what it must not lose, gives the terminal back (giveBack, then
// destroys the TtyTerminal) and ends with EndBySignal. Further ending
// signals wait until then. From the signal on, nothing waits for a device:
// writes to the terminal that it does not take fail, and WriteFully waits no
// more (AbandonWaits), so a printout in progress fails at once.
struct EndingSignal {
    int signal = 0;
};

// Ends the process by the signal's default action, so that its exit status
// tells which signal ended it.
[[noreturn]] void EndBySignal(int signal);

// Owns the terminal from Open to destruction. While it is open the terminal
// is in raw mode on the alternate screen; it is given back as it was on every
// way out: destruction, exit, a fault (restored, then the signal's default
// action), and every other signal whose default action ends the process,
// which readKey reports as EndingSignal; more of those within the second
// after the first change nothing, one after it ends the program at once. A
// signal ignored when the terminal opens stays
// ignored. Ctrl+Z suspends the program and sets the terminal up again when it
// continues, unless the process group is orphaned (no job-control shell could
// continue it): then it is ignored. Ctrl+C is an ordinary key. At most one is
// open at a time.
class TtyTerminal : public Terminal {
public:
    // Throws TerminalUnavailable when input or output is not a terminal. The
    // terminal's description (TERM) gives the colour count and extra key
    // strings; an unknown one means 8 colours and xterm keys. With mouse, a
    // terminal whose description announces a mouse reports its presses and
    // wheel while it is the program's (off whenever it is given back).
    static std::unique_ptr<TtyTerminal> Open(int input = STDIN_FILENO, int output = STDOUT_FILENO, bool mouse = true);
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;

    // One write of the changes since the frame last shown, and no other
    // system call: the size is the one last asked.
    void present(const Frame& frame) override;
    // Waits in read() on the terminal, or in poll() while an Esc or a
    // sequence waits for its timeout; a signal's notice wakes either. A
    // resize, or a return from suspension, asks the size again and draws the
    // last frame whole meanwhile. Keys typed while the terminal is too small for the page
    // (the notice stands instead) are dropped, with a bell. Raises
    // EndingSignal once an ending signal has come, or the terminal has hung up.
    KeyText readKey() override;
    // Takes what the terminal has sent without waiting; a key stays queued.
    // True once an ending signal has come, so that readKey reports it.
    bool keyWaiting() override;
    // Gives the terminal back now, then writes the line to standard error.
    // After an ending signal neither waits for a terminal that takes nothing
    // beyond the second the program has.
    void giveBack(std::string_view line = {});

    int colourCount() const { return colourCount_; }

private:
    TtyTerminal(int input, int output, int colourCount, bool backgroundColourErase);
    void show();
    void redraw();
    bool takeRedrawNotices();
    // One read of what the terminal has sent, its keys queued; raises
    // EndingSignal when the terminal has hung up.
    void takeInput();
    // Decoded keys to keys_, or dropped while the terminal is too small.
    void queue(std::vector<KeyText> keys);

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
    // The notice stands instead of the last frame: the terminal is too small
    // for the page. It is drawn once for each size taken.
    bool noticeShown_ = false;
};

}  // namespace tax1989
