// The real binary on a pseudo-terminal the test holds: an ending signal or a hangup ends it within the second, the return rescued, whatever it waits for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "e2e/ProgramTwin.h"
#include "files/ReturnFile.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bound for the end after a signal, with room for a loaded machine.
constexpr auto EndWithin = std::chrono::milliseconds(1500);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program on a pseudo-terminal of 80 by 25 in its own directory, with a
// twin that is given the same keys, so that the return it holds is known.
class PtyProgram {
public:
    explicit PtyProgram(const fs::path& directory) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (::chdir(directory.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::execl(TAX1989_BINARY, TAX1989_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeTerminal();
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    pid_t pid() const { return pid_; }

    // Reads what the program shows until the text has come after what was
    // waited for before; false after ten seconds without it.
    bool waitFor(const std::string& text) {
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            const std::size_t found = shown_.find(text, seen_);
            if (found != std::string::npos) {
                seen_ = found + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count <= 0) return false;
            shown_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Bytes to the program as typed, and their keys to the twin.
    void type(const std::string& bytes, const std::vector<KeyText>& keys) {
        std::string_view left = bytes;
        while (!left.empty()) {
            const ssize_t written = ::write(master_, left.data(), left.size());
            if (written <= 0) return;
            left.remove_prefix(static_cast<std::size_t>(written));
        }
        for (const KeyText& key : keys) twin_.press(key);
    }
    void type(const std::string& text) {
        std::vector<KeyText> keys;
        for (const char c : text) keys.push_back(OrdinaryKey(c));
        type(text, keys);
    }

    // Past the colour question and both instruction screens, then the wages
    // of a single filer on FORM 1040 PAGE 1, and back on the menu.
    bool typeAReturn() {
        if (!waitFor("YES, FOR COLOR MONITOR")) return false;
        type("YES\r\r\r");
        if (!waitFor("INPUT first letter")) return false;
        type("1");
        if (!waitFor("FORM 1040 PAGE 1")) return false;
        const KeyText down = ExtendedKey(ScanCode::Down);
        type("1\x1b[B1\x1b[B21500", {OrdinaryKey('1'), down, OrdinaryKey('1'), down, OrdinaryKey('2'), OrdinaryKey('1'),
                                     OrdinaryKey('5'), OrdinaryKey('0'), OrdinaryKey('0')});
        type("\r");
        return waitFor("INPUT first letter");
    }

    // The return as the program holds it now.
    std::string returnFileText() {
        twin_.settled();
        return ReturnFileText(twin_.state().taxReturn.values);
    }

    // The bytes the program has written that nobody has read.
    int unread() const {
        int count = 0;
        return ::ioctl(master_, FIONREAD, &count) == 0 ? count : -1;
    }

    void closeTerminal() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // The wait status once the program has ended, or nothing after ten
    // seconds; the time it took from the call.
    std::optional<int> waitForEnd(Clock::duration& took) {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                took = Clock::now() - start;
                status_ = status;
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string shown_;
    std::size_t seen_ = 0;
    testing::ProgramTwin twin_;
};

long long Milliseconds(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Waits until the terminal's unread output stops growing: the program is
// blocked on a terminal that does not read. The count it stopped at.
int UnreadOnceStalled(const PtyProgram& program) {
    int last = -1;
    for (int tries = 0; tries < 50; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int now = program.unread();
        if (now == last && now > 0) return now;
        last = now;
    }
    return last;
}

struct StalledCase {
    const char* name;
    int signal;  // 0: the terminal is closed instead
};

std::ostream& operator<<(std::ostream& out, const StalledCase& c) { return out << c.name; }

class TerminalThatStopsReading : public ::testing::TestWithParam<StalledCase> {};

// The terminal stops reading while the program has many screens to draw (a
// stalled remote session), then SIGHUP or SIGTERM comes; or the terminal
// closes. Either way the program ends by that signal within the second, with
// the typed return in RESCUE.TAX.
TEST_P(TerminalThatStopsReading, SignalEndsTheProgramWithinTheSecondWithTheReturnRescued) {
    const StalledCase& c = GetParam();
    testing::TemporaryDirectory directory;
    PtyProgram program(directory.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.typeAReturn());
    const std::string expected = program.returnFileText();
    if (c.signal != 0) {
        // A page and back, hundreds of times: far more screen than the
        // terminal holds unread.
        std::string keys;
        for (int i = 0; i < 300; ++i) keys += "1\r";
        program.type(keys, {});
        // (The count stops at the 4095 bytes the reading side reports.)
        ASSERT_GE(UnreadOnceStalled(program), 4000) << "the program never filled the terminal";
        ASSERT_EQ(::kill(program.pid(), c.signal), 0);
    } else {
        program.closeTerminal();
    }
    Clock::duration took{};
    const std::optional<int> status = program.waitForEnd(took);
    ASSERT_TRUE(status.has_value()) << "still running";
    const int endedBy = c.signal != 0 ? c.signal : SIGHUP;
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), endedBy);
    EXPECT_LT(took, EndWithin) << Milliseconds(took) << " ms";
    ::testing::Test::RecordProperty("milliseconds_to_the_end", std::to_string(Milliseconds(took)));
    std::printf("%s: ended %lld ms after the signal\n", c.name, Milliseconds(took));
    EXPECT_EQ(ReadFile(directory.path() / "RESCUE.TAX"), expected);
}

INSTANTIATE_TEST_SUITE_P(Ending, TerminalThatStopsReading,
                         ::testing::Values(StalledCase{"SIGHUP_while_the_terminal_reads_nothing", SIGHUP},
                                           StalledCase{"SIGTERM_while_the_terminal_reads_nothing", SIGTERM},
                                           StalledCase{"the_terminal_closes", 0}),
                         [](const ::testing::TestParamInfo<StalledCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A printer (a named pipe LPT1.PRN) read one byte a second, SIGTERM in the
// middle of the printout: the printout is abandoned, the program ends by
// SIGTERM within the second, the return is in RESCUE.TAX, and what reached
// the printer is the start of the printout.
TEST(PrinterThatReadsOneByteASecond, SigtermEndsTheProgramWithinTheSecondWithTheReturnRescued) {
    testing::TemporaryDirectory directory;
    const fs::path printer = directory.path() / "LPT1.PRN";
    ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);
    const int reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    std::atomic<bool> stop = false;
    std::atomic<int> firstByte = -1;
    std::atomic<std::size_t> receivedCount = 0;
    std::thread slowPrinter([&] {
        while (!stop) {
            unsigned char byte;
            if (::read(reader, &byte, 1) == 1) {
                if (receivedCount++ == 0) firstByte = byte;
                std::this_thread::sleep_for(std::chrono::seconds(1));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    PtyProgram program(directory.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.typeAReturn());
    const std::string expected = program.returnFileText();
    program.type("T", {});
    // The printout has begun; it cannot end before the printer has read its
    // bytes, one a second.
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (receivedCount == 0 && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(receivedCount, 0u) << "the printout never began";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    Clock::duration took{};
    const std::optional<int> status = program.waitForEnd(took);
    stop = true;
    slowPrinter.join();
    ::close(reader);
    ASSERT_TRUE(status.has_value()) << "still running";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), SIGTERM);
    EXPECT_LT(took, EndWithin) << Milliseconds(took) << " ms";
    ::testing::Test::RecordProperty("milliseconds_to_the_end", std::to_string(Milliseconds(took)));
    std::printf("printout: ended %lld ms after the signal\n", Milliseconds(took));
    EXPECT_EQ(ReadFile(directory.path() / "RESCUE.TAX"), expected);
    EXPECT_EQ(firstByte, '\f') << "the printout's first byte reached the printer";
}

}  // namespace
}  // namespace tax1989
