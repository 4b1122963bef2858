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

#include "e2e/PtyProgram.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bound for the end after a signal (the second the program has), with
// room for a loaded machine.
constexpr auto EndWithin = std::chrono::milliseconds(1500);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testing::PtyProgram;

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

struct PrinterCase {
    const char* name;
    int signal;
};

std::ostream& operator<<(std::ostream& out, const PrinterCase& c) { return out << c.name; }

class PrinterThatReadsOneByteASecond : public ::testing::TestWithParam<PrinterCase> {};

// A printer (a named pipe LPT1.PRN) read one byte a second, an ending signal
// in the middle of the printout: the printout is abandoned, the program ends
// by that signal within the second, the return is in RESCUE.TAX, and what
// reached the printer is the start of the printout. SIGPIPE too, which the
// printer's writes keep from ending the program when the printer goes away.
TEST_P(PrinterThatReadsOneByteASecond, SignalEndsTheProgramWithinTheSecondWithTheReturnRescued) {
    const PrinterCase& c = GetParam();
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
    ASSERT_EQ(::kill(program.pid(), c.signal), 0);
    Clock::duration took{};
    const std::optional<int> status = program.waitForEnd(took);
    stop = true;
    slowPrinter.join();
    ::close(reader);
    ASSERT_TRUE(status.has_value()) << "still running";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(WTERMSIG(*status), c.signal);
    EXPECT_LT(took, EndWithin) << Milliseconds(took) << " ms";
    ::testing::Test::RecordProperty("milliseconds_to_the_end", std::to_string(Milliseconds(took)));
    std::printf("printout, %s: ended %lld ms after the signal\n", c.name, Milliseconds(took));
    EXPECT_EQ(ReadFile(directory.path() / "RESCUE.TAX"), expected);
    EXPECT_EQ(firstByte, '\f') << "the printout's first byte reached the printer";
}

INSTANTIATE_TEST_SUITE_P(Ending, PrinterThatReadsOneByteASecond,
                         ::testing::Values(PrinterCase{"SIGTERM", SIGTERM}, PrinterCase{"SIGPIPE", SIGPIPE},
                                           PrinterCase{"SIGHUP", SIGHUP}, PrinterCase{"SIGINT", SIGINT},
                                           PrinterCase{"SIGUSR1", SIGUSR1}),
                         [](const ::testing::TestParamInfo<PrinterCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

}  // namespace
}  // namespace tax1989
