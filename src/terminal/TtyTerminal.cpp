// The tty behind the console: raw mode, signals, the self-pipe, one write per frame, keys from poll().
#include "terminal/TtyTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>  // NOLINT(modernize-deprecated-headers): POSIX clock_gettime(), not the C header

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/TerminalDescription.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace {

constexpr std::string_view EnterSequence = "\x1b[?1049h";  // the alternate screen
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";
// Button presses and the wheel (1000), reported in the SGR form (1006).
constexpr std::string_view MouseOnSequence = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOffSequence = "\x1b[?1006l\x1b[?1000l";
constexpr std::string_view Bell = "\a";

// How long after an ending signal the terminal may still be waited for: the
// program must be gone within the second.
constexpr long GiveBackWithinMilliseconds = 500;
// After a hangup the terminal is most likely gone, and whoever hung up may
// kill the process next: the program ends within a tenth of a second.
constexpr long GiveBackAfterHangupWithinMilliseconds = 80;

// The faults among the signals below: the program's state cannot be trusted
// after one, so the terminal is given back and the signal ends the program
// at once. Every other one asks the program to end.
constexpr int Faults[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// Every signal whose default action ends the process (SIGKILL aside, which
// cannot be caught); the real-time signals join them in Open.
constexpr int EndingByDefault[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// What the signal handlers need. Written only while no handler is
// installed (in Open, before installing them); read by the handlers.
struct Shared {
    int input = -1;
    int output = -1;
    termios saved{};
    termios raw{};
    bool mouse = false;  // the mouse reports while the terminal is the program's
    int noticeRead = -1;
    int noticeWrite = -1;
    int outputFlags = 0;  // the output's file status flags as the shell had them
    int inputFlags = 0;  // the input's
    struct sigaction previous[NSIG] {};
    bool installed[NSIG]{};
    // The signals that ask the program to end, as installed.
    sigset_t endingRequests{};
    // When the ending was asked (CLOCK_MONOTONIC); written once, by the
    // first ending request.
    timespec endingSince{};
};
Shared shared;
volatile std::sig_atomic_t isOpen = 0;  // a TtyTerminal exists
volatile std::sig_atomic_t isRaw = 0;  // the terminal is in the program's mode now
// The signal that asked the program to end (or SIGHUP for a terminal that
// hung up); 0 when none has.
volatile std::sig_atomic_t endingRequest = 0;
// The output was made non-blocking for the ending.
volatile std::sig_atomic_t outputNonBlocking = 0;
// readKey is in (or about to enter) a read that waits for the terminal.
volatile std::sig_atomic_t readWaits = 0;
// The input was made non-blocking so that such a read returns.
volatile std::sig_atomic_t inputNonBlocking = 0;
// A notice is in the pipe: readKey must redraw, or report the ending,
// before it waits again.
volatile std::sig_atomic_t noticed = 0;

// Everything below up to the handlers is async-signal-safe.

long long MillisecondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

// The program is ending: from here nothing waits for a device. Writes to the
// terminal fail instead of blocking (one blocked now returns: the signal
// interrupts it and, restarted, it finds the descriptor non-blocking), and
// the printer's wait gives up.
void BeginEnding(int signal) {
    ::clock_gettime(CLOCK_MONOTONIC, &shared.endingSince);
    endingRequest = signal;
    AbandonWaits();
    if (isOpen && shared.outputFlags >= 0 && ::fcntl(shared.output, F_SETFL, shared.outputFlags | O_NONBLOCK) == 0)
        outputNonBlocking = 1;
}

// Writes all the bytes unless the terminal refuses them until the time for
// giving it back is over.
void WriteWhileEnding(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return;
        const long within =
            endingRequest == SIGHUP ? GiveBackAfterHangupWithinMilliseconds : GiveBackWithinMilliseconds;
        const long long left = within - MillisecondsSince(shared.endingSince);
        if (left <= 0) return;
        pollfd watched{.fd = descriptor, .events = POLLOUT, .revents = 0};
        ::poll(&watched, 1, static_cast<int>(left));
    }
}

// Bytes for the terminal as it is being given back.
void WriteGivingBack(int descriptor, std::string_view bytes) {
    if (endingRequest != 0) {
        WriteWhileEnding(descriptor, bytes);
    } else {
        WriteFully(descriptor, bytes);
    }
}

// The input's file status flags as they were before a signal made a waiting
// read return. Where input and output are one open file, the ending's
// non-blocking output is kept.
void RestoreInputFlags() {
    if (!inputNonBlocking) return;
    inputNonBlocking = 0;
    ::fcntl(shared.input, F_SETFL, shared.inputFlags);
    if (outputNonBlocking) ::fcntl(shared.output, F_SETFL, shared.outputFlags | O_NONBLOCK);
}

// The output's file status flags as the shell had them.
void RestoreOutputFlags() {
    if (!outputNonBlocking) return;
    outputNonBlocking = 0;
    ::fcntl(shared.output, F_SETFL, shared.outputFlags);
}

// The screen and modes as the shell had them; the output may still be
// non-blocking.
void GiveBackScreen() {
    if (!isRaw) return;
    isRaw = 0;
    if (shared.mouse) WriteGivingBack(shared.output, MouseOffSequence);
    WriteGivingBack(shared.output, LeaveSequence);
    // At once, not after the output drains: a terminal that has stopped
    // reading must not keep a dying program alive.
    ::tcsetattr(shared.input, TCSANOW, &shared.saved);
}

// The terminal as the shell had it.
void GiveBack() {
    GiveBackScreen();
    RestoreInputFlags();
    RestoreOutputFlags();
}

// Raw mode always (a shell may have changed the modes while the program was
// stopped); the alternate screen only when the terminal was given back. Not
// once the program is ending: the terminal is about to be given back. The
// modes change at once: waiting for the output to drain could wait without
// end on a terminal that has stopped reading (and the output already queued
// was processed by the modes it was written under).
void TakeOver() {
    if (!isOpen || endingRequest != 0) return;
    ::tcsetattr(shared.input, TCSANOW, &shared.raw);
    if (!isRaw) {
        WriteFully(shared.output, EnterSequence);
        if (shared.mouse) WriteFully(shared.output, MouseOnSequence);
    }
    isRaw = 1;
}

// Wakes readKey: the frame must be drawn whole again, or the program end.
// A poll wakes for the pipe. A read that waits (restarted after the
// handler, or just about to begin) finds the input non-blocking and returns
// at once; readKey then makes it blocking again.
void NoticeRedraw() {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(shared.noticeWrite, &byte, 1);  // a full pipe has notices enough
    noticed = 1;
    if (readWaits && !inputNonBlocking && shared.inputFlags >= 0 &&
        ::fcntl(shared.input, F_SETFL, shared.inputFlags | O_NONBLOCK) == 0)
        inputNonBlocking = 1;
    errno = savedErrno;
}

void SetAction(int signal, void (*handler)(int), struct sigaction* previous = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, previous);
}

// The decimal digits of a number, for a path built without the library.
char* AppendNumber(char* at, long number) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

// The parent of a process, from "/proc/<pid>/stat" ("pid (name) state
// parent ..."); -1 when it cannot be read.
pid_t ParentOf(pid_t process) {
    char path[48] = "/proc/";
    char* end = AppendNumber(path + 6, process);
    for (const char c : std::string_view("/stat")) *end++ = c;
    *end = '\0';
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    char text[256];
    const ssize_t count = ::read(descriptor, text, sizeof text);
    ::close(descriptor);
    // The name may hold anything, ")" too; the fields after it are plain.
    ssize_t at = count - 1;
    while (at >= 0 && text[at] != ')') --at;
    if (at < 0 || at + 4 >= count) return -1;
    at += 4;  // past ") S "
    if (text[at] < '0' || text[at] > '9') return -1;
    long parent = 0;
    for (; at < count && text[at] >= '0' && text[at] <= '9'; ++at) parent = parent * 10 + (text[at] - '0');
    return static_cast<pid_t>(parent);
}

// True when the program's process group is orphaned: no member has a parent
// in another group of the same session, so no shell with job control could
// continue the program after a stop. This process's own line of ancestors
// is what is looked at; when that cannot be read, the answer is false.
bool ProcessGroupOrphaned() {
    const pid_t group = ::getpgrp();
    const pid_t session = ::getsid(0);
    pid_t parent = ::getppid();
    for (int depth = 0; depth < 64; ++depth) {
        if (parent == 0) return true;  // beyond the top of the process tree
        const pid_t parentGroup = ::getpgid(parent);
        if (parentGroup < 0) return false;
        if (parentGroup != group) return ::getsid(parent) != session;
        parent = ParentOf(parent);
        if (parent < 0) return false;
    }
    return false;
}

extern "C" void OnFatalSignal(int signal) {
    GiveBack();
    SetAction(signal, SIG_DFL);
    ::raise(signal);  // delivered with the default action once the handler returns
}

// The signals that ask the program to end: readKey reports the first, so
// that the program can keep the return before it ends. More of them within
// the second the program then has (a hangup brings SIGHUP from the terminal
// and again from the shell) change nothing; one after that second ends the
// program at once.
extern "C" void OnEndingRequest(int signal) {
    const int savedErrno = errno;
    if (endingRequest == 0) {
        BeginEnding(signal);
        NoticeRedraw();
    } else if (MillisecondsSince(shared.endingSince) >= 1000) {
        OnFatalSignal(signal);
    }
    errno = savedErrno;
}

bool IsFault(int signal) {
    for (const int fault : Faults)
        if (fault == signal) return true;
    return false;
}

extern "C" void OnContinue(int) {
    const int savedErrno = errno;
    TakeOver();
    NoticeRedraw();
    errno = savedErrno;
}

extern "C" void OnSuspend(int) {
    const int savedErrno = errno;
    // A stop that nothing could end: the key is ignored and the terminal
    // stays the program's (giving it back, even for a moment, would let the
    // next Ctrl+C reach the terminal as a signal).
    if (ProcessGroupOrphaned()) {
        errno = savedErrno;
        return;
    }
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

// A signal ignored when the terminal opens stays ignored: it ends nothing
// and stops nothing (SIGXFSZ, ignored by the program so that a write beyond
// a size limit fails instead; SIGHUP under nohup).
void Install(int signal, void (*handler)(int), bool unlessIgnored = true) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return;
    if (unlessIgnored && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return;
    SetAction(signal, handler, &shared.previous[signal]);
    shared.installed[signal] = true;
    if (handler == OnEndingRequest) sigaddset(&shared.endingRequests, signal);
}

void InstallHandlers() {
    sigemptyset(&shared.endingRequests);
    for (int signal : EndingByDefault) Install(signal, IsFault(signal) ? OnFatalSignal : OnEndingRequest);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Install(signal, OnEndingRequest);
    Install(SIGTSTP, OnSuspend);
    Install(SIGCONT, OnContinue, false);
    Install(SIGWINCH, OnResize, false);
}

void RestoreHandlers() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (!shared.installed[signal]) continue;
        ::sigaction(signal, &shared.previous[signal], nullptr);
        shared.installed[signal] = false;
    }
}

// From here the program ends by this signal: another ending request waits,
// blocked, until EndBySignal, so that nothing cuts short what the program
// still writes.
[[noreturn]] void ReportEnding(int signal) {
    ::sigprocmask(SIG_BLOCK, &shared.endingRequests, nullptr);
    if (endingRequest == 0) BeginEnding(signal);
    throw EndingSignal{signal};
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

void EndBySignal(int signal) {
    SetAction(signal, SIG_DFL);
    ::raise(signal);  // pending while blocked
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);  // only for a signal whose default action ends nothing
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(int input, int output, bool mouse) {
    if (!::isatty(input) || !::isatty(output))
        throw TerminalUnavailable("standard input and output must be a terminal");
    if (isOpen) throw TerminalUnavailable("the terminal is already in use");
    termios saved{};
    if (::tcgetattr(input, &saved) != 0) throw TerminalUnavailable("cannot read the terminal's settings");
    // Before anything is written: a terminal that cannot place the cursor
    // would show the screens as a stream of stray characters.
    const char* term = std::getenv("TERM");
    const TerminalDescription description = DescribeTerminal(output);
    if (term == nullptr || *term == '\0' || !description.cursorAddressing)
        throw TerminalUnavailable("the terminal \"" + std::string(term ? term : "") + "\" cannot show a full screen");
    int notice[2];
    if (::pipe(notice) != 0) throw TerminalUnavailable("cannot make the resize pipe");
    for (int fd : notice) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    shared.input = input;
    shared.output = output;
    shared.saved = saved;
    shared.mouse = mouse && description.mouse;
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
    shared.outputFlags = ::fcntl(output, F_GETFL);
    shared.inputFlags = ::fcntl(input, F_GETFL);

    static const bool atExitRegistered = std::atexit(GiveBackAtExit) == 0;
    (void)atExitRegistered;

    std::unique_ptr<TtyTerminal> terminal(
        new TtyTerminal(input, output, description.colours, description.backgroundColourErase));
    for (const auto& [bytes, key] : description.keyStrings) terminal->decoder_.addKeyString(bytes, key);
    terminal->size_ = CurrentSize(output);
    isOpen = 1;
    endingRequest = 0;
    outputNonBlocking = 0;
    inputNonBlocking = 0;
    readWaits = 0;
    noticed = 0;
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
    const bool tooSmall = !HoldsPage(size_);
    if (tooSmall && noticeShown_) return;
    const std::string bytes = tooSmall ? encoder_.encodeNotice(size_) : encoder_.encode(frame_, size_);
    noticeShown_ = tooSmall;
    // A terminal that did not take the whole frame shows something unknown.
    if (!WriteFully(output_, bytes)) {
        encoder_.forget();
        noticeShown_ = false;
    }
}

void TtyTerminal::redraw() {
    // A resize or a return from suspension may have changed anything shown.
    if (!takeRedrawNotices()) return;
    encoder_.forget();
    noticeShown_ = false;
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
    if (frame.bell) WriteFully(output_, Bell);
}

KeyText TtyTerminal::readKey() {
    for (;;) {
        if (endingRequest != 0) ReportEnding(endingRequest);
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

        if (noticed) {
            noticed = 0;
            redraw();
            continue;
        }
        if (const auto deadline = decoder_.deadline()) {
            // A sequence or an Esc is pending: wait no longer than its timeout.
            const int timeout = static_cast<int>(std::max<long long>(0, (*deadline - Now()).count()) + 1);
            pollfd watched[2] = {{.fd = input_, .events = POLLIN, .revents = 0},
                                 {.fd = shared.noticeRead, .events = POLLIN, .revents = 0}};
            const int ready = ::poll(watched, 2, timeout);
            if (ready < 0 && errno != EINTR) throw TerminalUnavailable("cannot wait for the terminal");
            if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) takeInput();
        } else {
            // Nothing pending: the read itself waits, so that a key costs
            // this read and the frame's write. A signal's notice ends it.
            readWaits = 1;
            if (!noticed && endingRequest == 0) takeInput();
            readWaits = 0;
            RestoreInputFlags();
        }
        queue(decoder_.expire(Now()));
    }
}

void TtyTerminal::takeInput() {
    char buffer[256];
    const ssize_t count = ::read(input_, buffer, sizeof buffer);
    if (count > 0) {
        queue(decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), Now()));
    } else if (count == 0 || errno == EIO) {
        // The terminal has hung up: the same end as its SIGHUP, which may
        // not have come yet.
        readWaits = 0;
        RestoreInputFlags();
        ReportEnding(endingRequest != 0 ? static_cast<int>(endingRequest) : SIGHUP);
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        readWaits = 0;
        RestoreInputFlags();
        throw TerminalUnavailable("cannot read the terminal");
    }
}

void TtyTerminal::giveBack(std::string_view line) {
    GiveBackScreen();
    if (!line.empty()) WriteGivingBack(STDERR_FILENO, line);
    RestoreOutputFlags();
}

bool TtyTerminal::keyWaiting() {
    // An ending request stands for a key: whatever waits for keys goes on to
    // readKey, which reports it.
    if (endingRequest != 0) return true;
    // One look without waiting, at a resize too, so that the notice tells
    // the size as it is now before any key is judged by it.
    pollfd watched[2] = {{.fd = input_, .events = POLLIN, .revents = 0},
                         {.fd = shared.noticeRead, .events = POLLIN, .revents = 0}};
    if (::poll(watched, 2, 0) > 0) {
        if (watched[1].revents & POLLIN) redraw();
        if (keys_.empty() && (watched[0].revents & POLLIN)) {
            char buffer[256];
            const ssize_t count = ::read(input_, buffer, sizeof buffer);
            if (count > 0) queue(decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), Now()));
        }
    }
    if (keys_.empty()) queue(decoder_.expire(Now()));
    return !keys_.empty();
}

void TtyTerminal::queue(std::vector<KeyText> keys) {
    // While the notice stands instead of the page the user cannot see what a
    // key would do, so none reaches the program (a bell says so, once for
    // each burst); Ctrl+Z still suspends.
    bool dropped = false;
    for (KeyText& key : keys) {
        if (noticeShown_ && key != OrdinaryKey('\x1a')) {
            dropped = true;
            continue;
        }
        keys_.push_back(std::move(key));
    }
    if (dropped) WriteFully(output_, Bell);
}

}  // namespace tax1989
