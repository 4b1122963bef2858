// The real binary's frames from outside, through a pseudo-terminal: bytes against the least, and a key's latency against a raw echo.
//
// What the program sends is applied to an emulated terminal; the least for
// a frame is counted by LeastBytes from what that terminal showed before to
// what it shows after (the page read back from its cells), so the figures
// hold for the binary as built, whatever it does inside.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "LeastBytes.h"
#include "PseudoTerminalSession.h"
#include "model/CodePage437.h"
#include "ui/Terminal.h"

namespace tax1989 {
namespace {

using bench::ProgramBinary;
using bench::PseudoTerminalSession;

// The modes the program sets on its first frame, at their least: the
// alternate screen, the mouse's presses and the SGR form of its reports, in
// one sequence.
constexpr std::size_t LeastModeBytes = sizeof("\x1b[?1049;1000;1006h") - 1;

// The frame an emulated terminal of 80 x 25 shows: its cells read back into
// a page (code page 437 characters, PC colours), its cursor.
struct ShownFrame {
    Page page{};
    Frame frame{};
};

ShownFrame FrameOf(const testing::EmulatedScreen& screen) {
    // SGR colour numbers and PC colour numbers swap red and blue.
    constexpr std::array<int, 8> Pc = {0, 4, 2, 6, 1, 5, 3, 7};
    static const std::map<char32_t, std::uint8_t> bytes = [] {
        std::map<char32_t, std::uint8_t> map;
        for (int byte = 255; byte >= 1; --byte)
            map[CodePage437CodePoint(static_cast<std::uint8_t>(byte))] = static_cast<std::uint8_t>(byte);
        map[U' '] = ' ';
        return map;
    }();
    ShownFrame shown;
    for (int row = 1; row <= PageRows; ++row) {
        for (int column = 1; column <= PageColumns; ++column) {
            const testing::EmulatedCell& cell = screen.at(row, column);
            const auto byte = bytes.find(cell.glyph);
            const int foreground =
                cell.foreground < 0 ? 7 : Pc[static_cast<std::size_t>(cell.foreground & 7)] | (cell.foreground & 8);
            const int background = cell.background < 0 ? 0 : Pc[static_cast<std::size_t>(cell.background & 7)];
            shown.page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
                Cell{.character = byte == bytes.end() ? static_cast<std::uint8_t>('?') : byte->second,
                     .attribute = static_cast<std::uint8_t>((cell.blink ? 0x80 : 0) | background << 4 | foreground)};
        }
    }
    shown.frame = Frame{.page = &shown.page,
                        .cursorRow = screen.cursorRow(),
                        .cursorColumn = screen.cursorColumn(),
                        .cursorVisible = screen.cursorVisible(),
                        .border = 0};
    return shown;
}

void Report(benchmark::State& bench, double bytes, double least) {
    bench.counters["bytes"] = bytes;
    bench.counters["least"] = least;
    bench.counters["times_least"] = least > 0 ? bytes / least : 1.0;
}

// From the spawn to the colour question: the modes and the first frame.
void RealBinaryFirstFrame(benchmark::State& bench) {
    double bytes = 0;
    double least = 0;
    for (auto _ : bench) {
        PseudoTerminalSession session(ProgramBinary());
        if (!session.started() || !session.waitFor(1, "YES, FOR COLOR MONITOR?")) {
            bench.SkipWithError("the colour question never came");
            return;
        }
        session.settle(100);
        bytes = static_cast<double>(session.received());
        const ShownFrame shown = FrameOf(session.screen());
        least = static_cast<double>(LeastModeBytes +
                                    bench::LeastBytes(bench::NothingKnown(PageRows, PageColumns), shown.frame, true));
    }
    Report(bench, bytes, least);
}
BENCHMARK(RealBinaryFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

enum class DialogStep { Question, NextPage, BackToTheMenu };

// LOAD FILE on the menu in a directory of that many return files (the
// question and its listing), PgDn (the listing's next page), Esc (back to
// the menu): the bytes of the step's frame and its least.
void RealBinaryFileDialog(benchmark::State& bench, int files, DialogStep step) {
    double bytes = 0;
    double least = 0;
    for (auto _ : bench) {
        PseudoTerminalSession session(ProgramBinary());
        for (int number = 0; number < files; ++number)
            std::ofstream(session.directory() / ("CLIENT" + std::to_string(100000 + number) + ".TAX"));
        const auto step_ = [&](int row, std::string_view text, std::string_view keys) {
            if (!session.waitFor(row, text)) return false;
            session.type(keys);
            return true;
        };
        if (!session.started() || !step_(1, "YES, FOR COLOR MONITOR?", "YES\r") ||
            !step_(24, "HIT ENTER WHEN READY", "\r") || !step_(2, "The instructions are easy.", "\r") ||
            !session.waitFor(25, "INPUT first letter")) {
            bench.SkipWithError("the menu never came");
            return;
        }
        session.settle(100);
        std::vector<std::string_view> keys = {"L"};
        if (step == DialogStep::NextPage) keys.emplace_back("\x1b[6~");
        if (step == DialogStep::BackToTheMenu) keys.emplace_back("\x1b");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto before = bench::KnownFrom(session.screen());
            auto answer = session.press(keys[k]);
            if (k == 0 && !session.waitFor(20, "SELECT A FILE")) answer.reset();
            if (!answer) {
                bench.SkipWithError("no answer to a key");
                return;
            }
            session.settle(20);
            bytes = static_cast<double>(answer->bytes);
            const ShownFrame shown = FrameOf(session.screen());
            least = static_cast<double>(bench::LeastBytes(before, shown.frame, true));
        }
    }
    Report(bench, bytes, least);
}
BENCHMARK_CAPTURE(RealBinaryFileDialog, question_of_12_files, 12, DialogStep::Question)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealBinaryFileDialog, question_of_1000_files, 1000, DialogStep::Question)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealBinaryFileDialog, next_page_of_1000_files, 1000, DialogStep::NextPage)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealBinaryFileDialog, question_of_100000_files, 100000, DialogStep::Question)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealBinaryFileDialog, next_page_of_100000_files, 100000, DialogStep::NextPage)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RealBinaryFileDialog, esc_back_to_the_menu_from_12_files, 12, DialogStep::BackToTheMenu)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The terminal resized to 81 x 25 and back to 80 x 25 at once, as a window
// manager or a multiplexer does in a burst: the bytes the program sends for
// the two, and the least for the page drawn once on a terminal of which
// nothing is known. Both sizes hold the page, so a burst drawn twice shows
// as twice the bytes; max_bytes is the largest burst of the run.
void RealBinaryResizeBurst(benchmark::State& bench) {
    PseudoTerminalSession session(ProgramBinary());
    if (!session.started() || !session.waitFor(1, "YES, FOR COLOR MONITOR?")) {
        bench.SkipWithError("the colour question never came");
        return;
    }
    session.type("YES\r\r\r");
    if (!session.waitFor(25, "INPUT first letter")) {
        bench.SkipWithError("the menu never came");
        return;
    }
    session.settle(100);
    double total = 0;
    double most = 0;
    double least = 0;
    int bursts = 0;
    for (auto _ : bench) {
        const std::size_t before = session.received();
        session.resize(PageRows, PageColumns + 1);
        session.resize(PageRows, PageColumns);
        session.settle(30);
        const double bytes = static_cast<double>(session.received() - before);
        total += bytes;
        most = std::max(most, bytes);
        ++bursts;
        const ShownFrame shown = FrameOf(session.screen());
        least = static_cast<double>(bench::LeastBytes(bench::NothingKnown(PageRows, PageColumns), shown.frame, true));
    }
    Report(bench, total / std::max(bursts, 1), least);
    bench.counters["max_bytes"] = most;
}
BENCHMARK(RealBinaryResizeBurst)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// A raw echo on a pseudo-terminal: cat reading and writing each byte, the
// terminal in raw mode so that the kernel neither echoes nor waits for a
// line. The floor for a key's answer: one read, one write.
class EchoSession {
public:
    EchoSession() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave < 0) return;
        termios modes{};
        ::tcgetattr(slave, &modes);
        ::cfmakeraw(&modes);
        ::tcsetattr(slave, TCSANOW, &modes);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, slave, 0);
        posix_spawn_file_actions_adddup2(&actions, slave, 1);
        posix_spawn_file_actions_addclose(&actions, master_);
        char program[] = "/bin/cat";
        char* arguments[] = {program, nullptr};
        char* environment[] = {nullptr};
        if (::posix_spawn(&child_, program, &actions, nullptr, arguments, environment) != 0) child_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(slave);
    }
    ~EchoSession() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    EchoSession(const EchoSession&) = delete;
    EchoSession& operator=(const EchoSession&) = delete;

    // The time from the byte sent to the byte back.
    std::optional<std::chrono::nanoseconds> press(char byte) {
        const auto sent = std::chrono::steady_clock::now();
        if (child_ <= 0 || ::write(master_, &byte, 1) != 1) return std::nullopt;
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        char back = 0;
        if (::poll(&ready, 1, 10000) <= 0 || ::read(master_, &back, 1) != 1) return std::nullopt;
        return std::chrono::steady_clock::now() - sent;
    }

private:
    int master_ = -1;
    pid_t child_ = -1;
};

// The median of the times, in microseconds.
double MedianMicroseconds(std::vector<std::chrono::nanoseconds> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return std::chrono::duration<double, std::micro>(times[times.size() / 2]).count();
}

// A key's answer on the real binary against the echo floor, in turn, so that
// both see the same machine: "2" on the menu (FORM 1040 PAGE 2 drawn over
// it, then Enter back), a digit typed into line 7, Down and Up on the page.
// The counters are the medians, in microseconds, and their ratio to the
// echo's.
void RealBinaryKeyAgainstEcho(benchmark::State& bench) {
    PseudoTerminalSession session(ProgramBinary());
    EchoSession echo;
    const auto step = [&](int row, std::string_view text, std::string_view keys) {
        if (!session.waitFor(row, text)) return false;
        session.type(keys);
        return true;
    };
    if (!session.started() || !step(1, "YES, FOR COLOR MONITOR?", "YES\r") || !step(24, "HIT ENTER WHEN READY", "\r") ||
        !step(2, "The instructions are easy.", "\r") || !session.waitFor(25, "INPUT first letter")) {
        bench.SkipWithError("the menu never came");
        return;
    }
    session.settle(100);
    std::vector<std::chrono::nanoseconds> page, digit, bar, floor;
    // Each a fresh entry over the last, so each changes the amount.
    constexpr std::string_view Digits = "1234";
    int typed = 0;
    for (auto _ : bench) {
        const auto e1 = echo.press('2');
        const auto opened = session.press("2");
        if (!e1 || !opened || !session.waitFor(1, "FORM 1040 PAGE 2")) {
            bench.SkipWithError("the page never came");
            return;
        }
        session.settle(5);
        const auto e2 = echo.press('5');
        const auto typedDigit = session.press(Digits.substr(static_cast<std::size_t>(typed++) % Digits.size(), 1));
        session.settle(5);
        const auto e3 = echo.press('B');
        const auto moved = session.press("\x1b[B");
        session.settle(5);
        if (!e2 || !e3) {
            bench.SkipWithError("no echo");
            return;
        }
        if (!typedDigit) {
            bench.SkipWithError("no answer to a digit");
            return;
        }
        if (!moved) {
            bench.SkipWithError("no answer to a move");
            return;
        }
        if (!session.press("\r") || !session.waitFor(25, "INPUT first letter")) {
            bench.SkipWithError("the menu never came back");
            return;
        }
        session.settle(5);
        page.push_back(opened->firstByte);
        digit.push_back(typedDigit->firstByte);
        bar.push_back(moved->firstByte);
        floor.insert(floor.end(), {*e1, *e2, *e3});
        bench.SetIterationTime(std::chrono::duration<double>(opened->firstByte).count());
    }
    const double echoMedian = MedianMicroseconds(floor);
    bench.counters["echo_us"] = echoMedian;
    bench.counters["page_switch_us"] = MedianMicroseconds(page);
    bench.counters["digit_us"] = MedianMicroseconds(digit);
    bench.counters["bar_us"] = MedianMicroseconds(bar);
    bench.counters["page_switch_times_echo"] = MedianMicroseconds(page) / echoMedian;
    bench.counters["digit_times_echo"] = MedianMicroseconds(digit) / echoMedian;
    bench.counters["bar_times_echo"] = MedianMicroseconds(bar) / echoMedian;
}
BENCHMARK(RealBinaryKeyAgainstEcho)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tax1989
