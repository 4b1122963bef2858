// The tty behind the console: raw mode, signals, the self-pipe, one write per frame, keys from poll().
#include "terminal/TtyTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "terminal/TerminalDescription.h"
#include "ui/Platform.h"

namespace tax1989 {

namespace {

constexpr std::string_view EnterSequence = "\x1b[?1049h";  // the alternate screen
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

constexpr int FatalSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGPIPE};
constexpr int OtherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// What the signal handlers need. Written only while no handler is
// installed (in Open, before installing them); read by the handlers.
struct Shared {
    int input = -1;
    int output = -1;
    termios saved{};
    termios raw{};
    int noticeRead = -1;
    int noticeWrite = -1;
    struct sigaction previous[std::size(FatalSignals) + std::size(OtherSignals)]{};
};
Shared shared;
volatile std::sig_atomic_t isOpen = 0;  // a TtyTerminal exists
volatile std::sig_atomic_t isRaw = 0;   // the terminal is in the program's mode now

// Everything below up to the handlers is async-signal-safe.

// The terminal as the shell had it.
void GiveBack() {
    if (!isRaw) return;
    isRaw = 0;
    WriteFully(shared.output, LeaveSequence);
    // At once, not after the output drains: a terminal that has stopped
    // reading must not keep a dying program alive.
    ::tcsetattr(shared.input, TCSANOW, &shared.saved);
}

// Raw mode always (a shell may have changed the modes while the program was
// stopped); the alternate screen only when the terminal was given back.
void TakeOver() {
    if (!isOpen) return;
    ::tcsetattr(shared.input, TCSADRAIN, &shared.raw);
    if (!isRaw) WriteFully(shared.output, EnterSequence);
    isRaw = 1;
}

// Wakes readKey: the frame must be drawn whole again.
void NoticeRedraw() {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(shared.noticeWrite, &byte, 1);  // a full pipe has notices enough
    errno = savedErrno;
}

void SetAction(int signal, void (*handler)(int), struct sigaction* previous = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, previous);
}

extern "C" void OnFatalSignal(int signal) {
    GiveBack();
    SetAction(signal, SIG_DFL);
    ::raise(signal);  // delivered with the default action once the handler returns
}

extern "C" void OnContinue(int) {
    const int savedErrno = errno;
    TakeOver();
    NoticeRedraw();
    errno = savedErrno;
}

extern "C" void OnSuspend(int) {
    const int savedErrno = errno;
    GiveBack();
    SetAction(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    ::raise(SIGTSTP);  // stops here until SIGCONT, whose handler sets the terminal up again
    SetAction(SIGTSTP, OnSuspend);
    TakeOver();
    NoticeRedraw();
    errno = savedErrno;
}

extern "C" void OnResize(int) { NoticeRedraw(); }

extern "C" void GiveBackAtExit() { GiveBack(); }

void InstallHandlers() {
    std::size_t slot = 0;
    for (int signal : FatalSignals) SetAction(signal, OnFatalSignal, &shared.previous[slot++]);
    SetAction(SIGTSTP, OnSuspend, &shared.previous[slot++]);
    SetAction(SIGCONT, OnContinue, &shared.previous[slot++]);
    SetAction(SIGWINCH, OnResize, &shared.previous[slot++]);
}

void RestoreHandlers() {
    std::size_t slot = 0;
    for (int signal : FatalSignals) ::sigaction(signal, &shared.previous[slot++], nullptr);
    for (int signal : OtherSignals) ::sigaction(signal, &shared.previous[slot++], nullptr);
}

TerminalSize CurrentSize(int output) {
    winsize size{};
    if (::ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return TerminalSize{};
    return TerminalSize{.rows = size.ws_row, .columns = size.ws_col};
}

KeyDecoder::Milliseconds Now() {
    return std::chrono::duration_cast<KeyDecoder::Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

std::unique_ptr<TtyTerminal> TtyTerminal::Open(int input, int output) {
    if (!::isatty(input) || !::isatty(output))
        throw TerminalUnavailable("standard input and output must be a terminal");
    if (isOpen) throw TerminalUnavailable("the terminal is already in use");
    termios saved{};
    if (::tcgetattr(input, &saved) != 0) throw TerminalUnavailable("cannot read the terminal's settings");
    int notice[2];
    if (::pipe(notice) != 0) throw TerminalUnavailable("cannot make the resize pipe");
    for (int fd : notice) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    const TerminalDescription description = DescribeTerminal(output);

    shared.input = input;
    shared.output = output;
    shared.saved = saved;
    // Raw: bytes as typed, no echo, no signals from keys (Ctrl+C is a key;
    // Ctrl+Z is read as a key and suspends through SIGTSTP), no output
    // processing, reads of at least one byte.
    shared.raw = saved;
    shared.raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    shared.raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    shared.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    shared.raw.c_cflag = (shared.raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    shared.raw.c_cc[VMIN] = 1;
    shared.raw.c_cc[VTIME] = 0;
    shared.noticeRead = notice[0];
    shared.noticeWrite = notice[1];

    static const bool atExitRegistered = std::atexit(GiveBackAtExit) == 0;
    (void)atExitRegistered;

    std::unique_ptr<TtyTerminal> terminal(
        new TtyTerminal(input, output, description.colours, description.backgroundColourErase));
    for (const auto& [bytes, key] : description.keyStrings) terminal->decoder_.addKeyString(bytes, key);
    terminal->size_ = CurrentSize(output);
    isOpen = 1;
    InstallHandlers();
    TakeOver();
    return terminal;
}

TtyTerminal::TtyTerminal(int input, int output, int colourCount, bool backgroundColourErase)
    : input_(input), output_(output), colourCount_(colourCount), encoder_(colourCount, backgroundColourErase) {}

TtyTerminal::~TtyTerminal() {
    GiveBack();
    isOpen = 0;
    RestoreHandlers();
    ::close(shared.noticeRead);
    ::close(shared.noticeWrite);
    shared.noticeRead = shared.noticeWrite = -1;
}

bool TtyTerminal::takeRedrawNotices() {
    bool any = false;
    char buffer[64];
    while (::read(shared.noticeRead, buffer, sizeof buffer) > 0) any = true;
    return any;
}

void TtyTerminal::show() {
    const std::string bytes = encoder_.encode(frame_, size_);
    // A terminal that did not take the whole frame shows something unknown.
    if (!WriteFully(output_, bytes)) encoder_.forget();
}

void TtyTerminal::redraw() {
    // A resize or a return from suspension may have changed anything shown.
    if (!takeRedrawNotices()) return;
    encoder_.forget();
    size_ = CurrentSize(output_);
    if (hasFrame_) show();
}

void TtyTerminal::present(const Frame& frame) {
    if (frame.page == nullptr) return;
    page_ = *frame.page;
    frame_ = frame;
    frame_.page = &page_;
    hasFrame_ = true;
    show();
}

KeyText TtyTerminal::readKey() {
    for (;;) {
        while (!keys_.empty()) {
            KeyText key = std::move(keys_.front());
            keys_.pop_front();
            // With ISIG off Ctrl+Z arrives as a byte; it suspends as the
            // terminal would have.
            if (key == OrdinaryKey('\x1a')) {
                ::raise(SIGTSTP);
                if (hasFrame_) show();
                continue;
            }
            return key;
        }

        int timeout = -1;
        if (const auto deadline = decoder_.deadline())
            timeout = static_cast<int>(std::max<long long>(0, (*deadline - Now()).count()) + 1);
        pollfd watched[2] = {{.fd = input_, .events = POLLIN, .revents = 0},
                             {.fd = shared.noticeRead, .events = POLLIN, .revents = 0}};
        const int ready = ::poll(watched, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw TerminalUnavailable("cannot wait for the terminal");
        }
        if (watched[1].revents & POLLIN) redraw();
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[256];
            const ssize_t count = ::read(input_, buffer, sizeof buffer);
            if (count > 0) {
                for (KeyText& key : decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), Now()))
                    keys_.push_back(std::move(key));
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                throw TerminalUnavailable("the terminal was closed");
            }
        }
        for (KeyText& key : decoder_.expire(Now())) keys_.push_back(std::move(key));
    }
}

}  // namespace tax1989
