// The real terminal on a pseudo-terminal of the test's own: raw mode, frames, keys, resizes, signals, suspension.
#include "terminal/TtyTerminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/EmulatedScreen.h"
#include "terminal/TerminalDescription.h"

namespace tax1989 {
namespace {

using testing::EmulatedScreen;

// A pseudo-terminal pair; the program side (slave) starts 25 x 80.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) throw std::runtime_error("no pty slave");
        resize(25, 80);
        ::tcgetattr(slave_, &original_);
        // No terminal description: the same behaviour wherever the test runs.
        ::setenv("TERM", "tax1989-test-unknown", 1);
    }
    ~PseudoTerminal() {
        ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }

    int program() const { return slave_; }
    // In a child on the program's side: only the program's end stays open.
    void keepProgramSideOnly() { ::close(master_); }
    // The terminal's side goes away, as when a terminal window is closed.
    void hangUp() {
        ::close(master_);
        master_ = -1;
    }
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ::ioctl(master_, TIOCSWINSZ, &size);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything the program sent until `done` holds of all of it (or ten
    // seconds pass, which fails the test).
    std::string readUntil(const std::function<bool(const std::string&)>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done(received_)) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the program did not send what was expected";
                break;
            }
            pollfd watched{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t count = ::read(master_, buffer, sizeof buffer);
                if (count > 0) received_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        std::string all;
        all.swap(received_);
        return all;
    }
    // Everything sent and not yet read, without waiting for more.
    std::string takeSent() {
        pollfd watched{.fd = master_, .events = POLLIN, .revents = 0};
        char buffer[4096];
        while (::poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN)) {
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count <= 0) break;
            received_.append(buffer, static_cast<std::size_t>(count));
        }
        std::string all;
        all.swap(received_);
        return all;
    }
    std::string readUntilContains(std::string_view text) {
        return readUntil([text](const std::string& all) { return all.find(text) != std::string::npos; });
    }

    termios modes() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return now;
    }
    bool modesAsAtStart() const {
        const termios now = modes();
        return now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag &&
               now.c_oflag == original_.c_oflag && now.c_cflag == original_.c_cflag;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    termios original_{};
    std::string received_;
};

constexpr std::string_view Enter = "\x1b[?1049h";
constexpr std::string_view Leave = "\x1b[?1049l";

Page SamplePage() {
    Page page;
    for (auto& row : page) row.fill(Cell{' ', 0x1E});
    const std::string_view text = "FORM 1040 PAGE 1";
    for (std::size_t i = 0; i < text.size(); ++i) page[5][9 + i] = Cell{static_cast<std::uint8_t>(text[i]), 0xE9};
    return page;
}

bool IsRaw(const termios& modes) {
    return (modes.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (modes.c_oflag & OPOST) == 0;
}

TEST(TtyTerminal, RefusesToRunWithoutATerminal) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    try {
        TtyTerminal::Open(pipeEnds[0], pipeEnds[1]);
        ADD_FAILURE() << "opened a pipe as a terminal";
    } catch (const TerminalUnavailable& failure) {
        EXPECT_STREQ(failure.what(), "standard input and output must be a terminal");
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST(TtyTerminal, TakesTheTerminalShowsFramesReadsKeysAndGivesItBack) {
    PseudoTerminal pty;
    EmulatedScreen screen(25, 80);
    const Page page = SamplePage();
    {
        auto terminal = TtyTerminal::Open(pty.program(), pty.program());
        EXPECT_EQ(terminal->colourCount(), 8);
        EXPECT_TRUE(IsRaw(pty.modes()));

        terminal->present(Frame{.page = &page, .cursorVisible = false, .border = 1});
        screen.apply(pty.readUntilContains("FORM 1040 PAGE 1"));
        EXPECT_TRUE(screen.faults.empty()) << screen.faults.front();
        EXPECT_TRUE(screen.alternateScreen());
        EXPECT_EQ(screen.rowText(6).substr(9, 16), "FORM 1040 PAGE 1");
        EXPECT_TRUE(screen.at(6, 10).blink);

        // Ctrl+C and the keys after it arrive as keys; the process lives on.
        pty.type("\x1b[Ax\x03\r");
        EXPECT_EQ(terminal->readKey(), ExtendedKey(ScanCode::Up));
        EXPECT_EQ(terminal->readKey(), OrdinaryKey('x'));
        EXPECT_EQ(terminal->readKey(), OrdinaryKey('\x03'));
        EXPECT_EQ(terminal->readKey(), OrdinaryKey('\r'));

        // Esc alone comes once the escape timeout has passed.
        pty.type("\x1b");
        EXPECT_EQ(terminal->readKey(), OrdinaryKey('\x1b'));
    }
    const std::string last = pty.readUntilContains(Leave);
    screen.apply(last);
    EXPECT_FALSE(screen.alternateScreen());
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_TRUE(pty.modesAsAtStart());
}

TEST(TtyTerminal, ResizeRedrawsTheLastFrameAndKeysWaitWhileTheTerminalIsTooSmall) {
    PseudoTerminal pty;
    EmulatedScreen screen(25, 80);
    const Page page = SamplePage();
    auto terminal = TtyTerminal::Open(pty.program(), pty.program());
    terminal->present(Frame{.page = &page, .border = 1});
    screen.apply(pty.readUntilContains("FORM 1040 PAGE 1"));

    pty.resize(20, 60);
    std::raise(SIGWINCH);
    EXPECT_FALSE(terminal->keyWaiting()) << "the resize taken, no key";
    screen.resize(20, 60);
    screen.apply(pty.readUntilContains("80 x 25"));
    EXPECT_EQ(screen.rowText(10).find("Please enlarge the terminal to at least 80 x 25"), 6u);

    // A frame while the notice stands sends nothing: the notice stays.
    terminal->present(Frame{.page = &page, .border = 1});
    // Keys typed blind never reach the program; a bell tells they were dropped.
    pty.type("9\rZ\x1b[B");
    bool waiting = false;
    const std::string sent = pty.readUntil([&](const std::string& all) {
        waiting = waiting || terminal->keyWaiting();
        return all.find('\a') != std::string::npos;
    });
    EXPECT_FALSE(waiting);
    EXPECT_EQ(sent, "\a") << "nothing but the bell while the notice stands, the frame not drawn over it";

    pty.resize(30, 90);
    std::raise(SIGWINCH);
    pty.type("b");
    EXPECT_EQ(terminal->readKey(), OrdinaryKey('b'));
    screen.resize(30, 90);
    screen.apply(pty.readUntilContains("FORM 1040 PAGE 1"));
    EXPECT_TRUE(screen.faults.empty()) << screen.faults.front();
    EXPECT_EQ(screen.rowText(6).substr(9, 16), "FORM 1040 PAGE 1");
    EXPECT_EQ(screen.at(30, 90).background, 4) << "the border in blue";
}

// Kills a forked child the test did not see to its end, so that a failing
// test leaves no process behind.
class ChildGuard {
public:
    explicit ChildGuard(pid_t child) : child_(child) {}
    ~ChildGuard() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    // Waits for the child; once it has ended there is nothing to kill.
    pid_t wait(int& status, int options = 0) {
        const pid_t result = ::waitpid(child_, &status, options);
        if (result == child_ && !WIFSTOPPED(status)) child_ = 0;
        return result;
    }

private:
    pid_t child_;
};

struct SignalCase {
    const char* name;
    int signal;
};

// The faults: the terminal is given back, then the signal ends the child at
// once, without readKey.
TEST(TtyTerminal, FaultsGiveTheTerminalBackThenEndTheProgram) {
    const SignalCase cases[] = {
        {"SIGABRT", SIGABRT}, {"SIGSEGV", SIGSEGV}, {"SIGILL", SIGILL}, {"SIGTRAP", SIGTRAP},
        {"SIGBUS", SIGBUS},   {"SIGFPE", SIGFPE},   {"SIGSYS", SIGSYS},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            try {
                const Page page = SamplePage();
                auto terminal = TtyTerminal::Open(pty.program(), pty.program());
                terminal->present(Frame{.page = &page});
                std::raise(c.signal);
            } catch (...) {}
            ::_exit(0);
        }
        ChildGuard guard(child);
        int status = 0;
        ASSERT_EQ(guard.wait(status), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const std::string sent = pty.readUntilContains(Leave);
        EXPECT_LT(sent.find("FORM 1040 PAGE 1"), sent.find(Leave));
        EXPECT_TRUE(pty.modesAsAtStart());
    }
}

// Every other signal whose default action ends the process, and a terminal
// that hangs up, reach the program through readKey with the terminal still
// its own; once it has given the terminal back, EndBySignal ends it by that
// signal. A second such signal straight after the first changes nothing
// (a hangup brings two); one more than a second later ends the program at
// once.
TEST(TtyTerminal, EndingSignalsAndHangUpAreReportedByReadKeyThenEndTheProgram) {
    struct Case {
        const char* name;
        int first;  // raised in the child; 0: the terminal hangs up
        int second;  // raised after it, before readKey; 0: none
        int endingSignal;
        bool terminalAfter;  // the terminal's side is there to look at afterwards
        bool secondLater = false;  // the second raised more than a second after the first
    };
    const Case cases[] = {
        {"SIGHUP", SIGHUP, 0, SIGHUP, true},
        {"SIGTERM", SIGTERM, 0, SIGTERM, true},
        {"SIGINT", SIGINT, 0, SIGINT, true},
        {"SIGQUIT", SIGQUIT, 0, SIGQUIT, true},
        {"SIGPIPE", SIGPIPE, 0, SIGPIPE, true},
        {"SIGUSR1", SIGUSR1, 0, SIGUSR1, true},
        {"SIGUSR2", SIGUSR2, 0, SIGUSR2, true},
        {"SIGALRM", SIGALRM, 0, SIGALRM, true},
        {"SIGSTKFLT", SIGSTKFLT, 0, SIGSTKFLT, true},
        {"SIGXCPU", SIGXCPU, 0, SIGXCPU, true},
        {"SIGXFSZ", SIGXFSZ, 0, SIGXFSZ, true},
        {"SIGVTALRM", SIGVTALRM, 0, SIGVTALRM, true},
        {"SIGPROF", SIGPROF, 0, SIGPROF, true},
        {"SIGIO", SIGIO, 0, SIGIO, true},
        {"SIGPWR", SIGPWR, 0, SIGPWR, true},
        {"SIGRTMIN", SIGRTMIN, 0, SIGRTMIN, true},
        {"SIGRTMAX", SIGRTMAX, 0, SIGRTMAX, true},
        {"the terminal hangs up", 0, 0, SIGHUP, false},
        {"SIGTERM straight after SIGHUP", SIGHUP, SIGTERM, SIGHUP, true},
        {"SIGTERM a second after SIGHUP", SIGHUP, SIGTERM, SIGTERM, true, true},
    };
    constexpr int NotReported = 3;
    constexpr int NotRaw = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pty.keepProgramSideOnly();
            try {
                const Page page = SamplePage();
                auto terminal = TtyTerminal::Open(pty.program(), pty.program());
                terminal->present(Frame{.page = &page});
                if (c.first != 0) std::raise(c.first);
                if (c.secondLater) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
                if (c.second != 0) std::raise(c.second);
                try {
                    terminal->readKey();
                } catch (const EndingSignal& ending) {
                    termios modes{};
                    ::tcgetattr(pty.program(), &modes);
                    if (c.terminalAfter && !IsRaw(modes)) ::_exit(NotRaw);
                    terminal.reset();
                    EndBySignal(ending.signal);
                }
            } catch (...) {}
            ::_exit(NotReported);
        }
        ChildGuard guard(child);
        if (c.terminalAfter) {
            const std::string sent = pty.readUntilContains(Leave);
            EXPECT_LT(sent.find("FORM 1040 PAGE 1"), sent.find(Leave));
        } else {
            pty.readUntilContains("FORM 1040 PAGE 1");
            pty.hangUp();
        }
        int status = 0;
        ASSERT_EQ(guard.wait(status), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.endingSignal);
        if (c.terminalAfter) {
            EXPECT_TRUE(pty.modesAsAtStart());
        }
    }
}

// With nothing pending readKey waits in read() itself; a resize or an
// ending signal that comes while it waits still wakes it: the frame drawn
// again at the new size, or the ending reported. The input is blocking
// again afterwards.
TEST(TtyTerminal, ASignalWakesAReadThatWaitsForAKey) {
    constexpr int WrongKey = 1, InputLeftNonBlocking = 2, NotReported = 3;
    for (const int signal : {SIGWINCH, SIGTERM}) {
        SCOPED_TRACE(signal == SIGWINCH ? "SIGWINCH" : "SIGTERM");
        PseudoTerminal pty;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pty.keepProgramSideOnly();
            try {
                const Page page = SamplePage();
                auto terminal = TtyTerminal::Open(pty.program(), pty.program());
                terminal->present(Frame{.page = &page});
                try {
                    const KeyText key = terminal->readKey();
                    if ((::fcntl(pty.program(), F_GETFL) & O_NONBLOCK) != 0) ::_exit(InputLeftNonBlocking);
                    ::_exit(key == OrdinaryKey('q') ? 0 : WrongKey);
                } catch (const EndingSignal& ending) {
                    terminal.reset();
                    EndBySignal(ending.signal);
                }
            } catch (...) {}
            ::_exit(NotReported);
        }
        ChildGuard guard(child);
        pty.readUntilContains("FORM 1040 PAGE 1");
        // Long enough on any machine for readKey to be waiting in read().
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (signal == SIGWINCH) pty.resize(30, 90);
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        if (signal == SIGWINCH) {
            EmulatedScreen screen(30, 90);
            screen.apply(pty.readUntilContains("FORM 1040 PAGE 1"));
            EXPECT_EQ(screen.rowText(6).substr(9, 16), "FORM 1040 PAGE 1") << "drawn again, whole";
            pty.type("q");
            ASSERT_EQ(guard.wait(status), child);
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            pty.readUntilContains(Leave);
            ASSERT_EQ(guard.wait(status), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
            EXPECT_TRUE(pty.modesAsAtStart());
        }
    }
}

// The program ignores SIGXFSZ before it opens the terminal, so that a write
// beyond a size limit fails; the terminal leaves an ignored signal ignored.
TEST(TtyTerminal, SignalIgnoredBeforeOpeningStaysIgnored) {
    PseudoTerminal pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        try {
            auto terminal = TtyTerminal::Open(pty.program(), pty.program());
            std::raise(SIGXFSZ);
            ::_exit(IsRaw(pty.modes()) ? 0 : 1);
        } catch (...) {}
        ::_exit(2);
    }
    ChildGuard guard(child);
    int status = 0;
    ASSERT_EQ(guard.wait(status), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TtyTerminal, CtrlZSuspendsWithTheTerminalGivenBackAndResumesWithARedraw) {
    PseudoTerminal pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process group of its own, not orphaned, so that it may stop.
        ::setpgid(0, 0);
        try {
            const Page page = SamplePage();
            auto terminal = TtyTerminal::Open(pty.program(), pty.program());
            terminal->present(Frame{.page = &page});
            const KeyText key = terminal->readKey();
            ::_exit(key == OrdinaryKey('q') ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    ChildGuard guard(child);
    pty.readUntilContains("FORM 1040 PAGE 1");
    pty.type("\x1a");
    int status = 0;
    ASSERT_EQ(guard.wait(status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    pty.readUntilContains(Leave);
    EXPECT_TRUE(pty.modesAsAtStart());

    ::kill(child, SIGCONT);
    const std::string resumed = pty.readUntilContains("FORM 1040 PAGE 1");
    EXPECT_NE(resumed.find(Enter), std::string::npos);
    EXPECT_TRUE(IsRaw(pty.modes()));
    pty.type("q");
    ASSERT_EQ(guard.wait(status), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1000l";

// The mouse reports only where the description announces a mouse (kmous),
// and only while the terminal is the program's: off before the terminal is
// given back, on the way out and at Ctrl+Z, on again after the resume.
TEST(TtyTerminal, MouseReportsWhileTheTerminalIsTheProgramsOnly) {
    struct Case {
        const char* name;
        const char* term;
        bool mouse;  // asked for when opening
        bool reports;
    };
    const Case cases[] = {
        {.name = "a description with kmous", .term = "xterm-256color", .mouse = true, .reports = true},
        {.name = "--no-mouse", .term = "xterm-256color", .mouse = false, .reports = false},
        {.name = "no description", .term = "tax1989-test-unknown", .mouse = true, .reports = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        ::setenv("TERM", c.term, 1);
        if (c.reports && !DescribeTerminal(pty.program()).mouse) GTEST_SKIP() << c.term << " is not described here";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setpgid(0, 0);  // a process group of its own, so that it may stop
            try {
                const Page page = SamplePage();
                bool keys = false;
                {
                    auto terminal = TtyTerminal::Open(pty.program(), pty.program(), c.mouse);
                    terminal->present(Frame{.page = &page});
                    const bool click = terminal->readKey() == MouseClickKey(6, 12);
                    keys = click && terminal->readKey() == OrdinaryKey('q');
                }  // given back
                ::_exit(keys ? 0 : 1);
            } catch (...) {
                ::_exit(2);
            }
        }
        ChildGuard guard(child);
        const std::string first = pty.readUntilContains("FORM 1040 PAGE 1");
        EXPECT_EQ(first.find(MouseOn) != std::string::npos, c.reports);
        if (c.reports) {
            EXPECT_LT(first.find(Enter), first.find(MouseOn));
        }
        pty.type("\x1a");
        int status = 0;
        ASSERT_EQ(guard.wait(status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
        const std::string suspended = pty.readUntilContains(Leave);
        EXPECT_EQ(suspended.find(MouseOff) != std::string::npos, c.reports);
        if (c.reports) {
            EXPECT_LT(suspended.find(MouseOff), suspended.find(Leave));
        }

        ::kill(child, SIGCONT);
        const std::string resumed = pty.readUntilContains("FORM 1040 PAGE 1");
        EXPECT_EQ(resumed.find(MouseOn) != std::string::npos, c.reports);
        // A press and its release on row 6, column 12, then a key.
        pty.type("\x1b[<0;12;6M\x1b[<0;12;6mq");
        ASSERT_EQ(guard.wait(status), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        const std::string last = pty.readUntilContains(Leave);
        EXPECT_EQ(last.find(MouseOff) != std::string::npos, c.reports);
    }
}

// With no job-control shell (a session of its own here), nothing could
// continue a stopped program: Ctrl+Z does nothing, the terminal stays raw
// throughout, and the keys after it, Ctrl+C too, are keys.
TEST(TtyTerminal, CtrlZIsIgnoredWhenTheProcessGroupIsOrphaned) {
    PseudoTerminal pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();
        try {
            const Page page = SamplePage();
            auto terminal = TtyTerminal::Open(pty.program(), pty.program());
            terminal->present(Frame{.page = &page});
            const bool keys = terminal->readKey() == OrdinaryKey('\x03') && terminal->readKey() == OrdinaryKey('q');
            // Ended without giving the terminal back, to show how it stood.
            ::_exit(keys && IsRaw(pty.modes()) ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    ChildGuard guard(child);
    pty.readUntilContains("FORM 1040 PAGE 1");
    pty.type("\x1a\x03q");
    int status = 0;
    ASSERT_EQ(guard.wait(status, WUNTRACED), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string after = pty.takeSent();
    EXPECT_EQ(after.find(Leave), std::string::npos) << "the terminal was given back";
    EXPECT_TRUE(IsRaw(pty.modes()));
}

}  // namespace
}  // namespace tax1989
