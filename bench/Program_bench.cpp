// The whole program's costs: start-up to the first menu frame, the terminal bytes of a cursor move and of a page draw, real typing into the real binary on a pseudo-terminal, and the peak memory of a real session.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "app/Assembly.h"
#include "support/EmulatedScreen.h"
#include "support/TestProgram.h"
#include "terminal/FrameEncoder.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "support/ScriptedTerminal.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

// Every presented frame goes through the real terminal's encoder, so a
// frame costs what it costs on the tty, and its bytes are counted. Keys come
// from the queue first, then from `next` (which may end the run by throwing
// ScriptEnded).
class EncodingTerminal : public Terminal {
public:
    void present(const Frame& frame) override {
        const std::string bytes = encoder_.encode(frame, TerminalSize{});
        lastFrameBytes = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    KeyText readKey() override {
        if (!keys.empty()) {
            KeyText key = keys.front();
            keys.pop_front();
            return key;
        }
        if (!next) throw ScriptEnded{};
        return next();
    }

    std::deque<KeyText> keys;
    std::function<KeyText()> next;
    std::size_t lastFrameBytes = 0;

private:
    FrameEncoder encoder_;
};

struct BenchProgram {
    explicit BenchProgram(std::string_view typed) {
        for (char c : typed) terminal.keys.push_back(OrdinaryKey(c));
        AttachEverything(state);
    }
    // Runs until the keys run out, which leaves the program waiting for a key.
    void run() {
        try {
            runProgram(state);
        } catch (const ScriptEnded&) {}
    }

    EncodingTerminal terminal;
    testing::FixedClock clock;  // title pacing off: its pauses return at once
    testing::CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state{platform};
};

// The colour answer and the two instruction answers reach the main menu.
constexpr std::string_view ToTheMenu = "YES\r\r\r";

// From the program's first step to the main menu presented and waiting for
// its first key: the colour question, the title animation (unpaced), both
// instruction screens, the tables loaded, the recalculation and the menu.
void StartUpToFirstMenuFrame(benchmark::State& bench) {
    for (auto _ : bench) {
        BenchProgram program(ToTheMenu);
        program.run();
        benchmark::DoNotOptimize(program.state.taxReturn.values.data());
    }
}
BENCHMARK(StartUpToFirstMenuFrame)->Unit(benchmark::kMicrosecond);

// Down and Up in turn on FORM 1040 PAGE 1: the cursor field leaves one line
// and lands on the next, two amount fields change colours.
void CursorMoveOnFormPage(benchmark::State& bench) {
    BenchProgram program(std::string(ToTheMenu) + "1");
    bool down = false;
    program.terminal.next = [&]() -> KeyText {
        if (!bench.KeepRunning()) throw ScriptEnded{};
        down = !down;
        return ExtendedKey(down ? ScanCode::Down : ScanCode::Up);
    };
    program.run();
    bench.counters["bytes"] = static_cast<double>(program.terminal.lastFrameBytes);
}
BENCHMARK(CursorMoveOnFormPage);

// FORM 1040 PAGE 2 drawn over the main menu and back: "2" opens the page,
// Enter enters the menu afresh (recalculation included). The counters are
// the bytes of the page frame and of the menu frame that follows it.
void FormPageDrawnFromTheMenu(benchmark::State& bench) {
    BenchProgram program(ToTheMenu);
    bool onPage = false;
    std::size_t pageBytes = 0;
    std::size_t menuBytes = 0;
    program.terminal.next = [&]() -> KeyText {
        if (onPage) {
            pageBytes = program.terminal.lastFrameBytes;
            onPage = false;
            return OrdinaryKey('\r');
        }
        menuBytes = program.terminal.lastFrameBytes;
        if (!bench.KeepRunning()) throw ScriptEnded{};
        onPage = true;
        return OrdinaryKey('2');
    };
    program.run();
    bench.counters["page_bytes"] = static_cast<double>(pageBytes);
    bench.counters["menu_bytes"] = static_cast<double>(menuBytes);
}
BENCHMARK(FormPageDrawnFromTheMenu);

// --- Peak resident memory of a real session ---------------------------------

namespace fs = std::filesystem;

// The program beside this benchmark in the build directory.
fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tax1989"; }

// The real program on a pseudo-terminal of 80 x 25 in a directory of its
// own; what it sends is applied to an emulated screen, so each step can wait
// for the screen it needs.
class PseudoTerminalSession {
public:
    explicit PseudoTerminalSession(const fs::path& program) {
        std::string pattern = (fs::temp_directory_path() / "tax1989-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        directory_ = pattern;
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave = ::ptsname(master_);
        winsize size{};
        size.ws_row = PageRows;
        size.ws_col = PageColumns;
        ::ioctl(master_, TIOCSWINSZ, &size);
        // posix_spawn, not fork: a forked child would carry the benchmark's
        // own pages into its peak until the exec.
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // the terminal opened next becomes its own
        posix_spawn_file_actions_addopen(&actions, 0, slave.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
        posix_spawn_file_actions_addclose(&actions, master_);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
        std::string term = "TERM=xterm-256color";
        char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        char* environment[] = {term.data(), nullptr};
        pid_t child = -1;
        if (::posix_spawn(&child, program.c_str(), &actions, &attributes, arguments, environment) == 0) child_ = child;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    ~PseudoTerminalSession() {
        if (child_ > 0 && !usage_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }
    PseudoTerminalSession(const PseudoTerminalSession&) = delete;
    PseudoTerminalSession& operator=(const PseudoTerminalSession&) = delete;

    bool started() const { return child_ > 0; }

    // The program's own peak resident memory so far, in KiB (VmHWM). Read
    // from /proc rather than from the exit's resource usage: a child spawned
    // by vfork reports the parent's peak there until its exec.
    long peakResidentKib() const {
        std::ifstream status("/proc/" + std::to_string(child_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }

    // Reads what the program sends until a row shows the text; false after
    // ten seconds.
    bool waitFor(int row, std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.rowText(row).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char bytes[4096];
            const ssize_t count = ::read(master_, bytes, sizeof bytes);
            if (count <= 0) return false;
            screen_.apply(std::string_view(bytes, static_cast<std::size_t>(count)));
        }
        return true;
    }
    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t written = ::write(master_, keys.data(), keys.size());
            if (written <= 0) return;
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // What the program sent for one key: the time from the key's bytes to
    // the first byte back, and every byte of the frame. A frame is one
    // write, so what follows the first byte without a pause of a
    // millisecond is the rest of it.
    struct Answer {
        std::chrono::nanoseconds firstByte{};
        std::size_t bytes = 0;
    };
    std::optional<Answer> press(std::string_view keys) {
        const auto sent = std::chrono::steady_clock::now();
        type(keys);
        Answer answer;
        for (int waitMilliseconds = 10000; readSome(waitMilliseconds, answer.bytes); waitMilliseconds = 1)
            if (answer.firstByte.count() == 0) answer.firstByte = std::chrono::steady_clock::now() - sent;
        if (answer.bytes == 0) return std::nullopt;
        return answer;
    }
    // Reads what the program sends until nothing more comes for the pause.
    void settle(int quietMilliseconds) {
        std::size_t ignored = 0;
        while (readSome(quietMilliseconds, ignored)) {}
    }
    // Waits for the program to end (draining what it still sends); its
    // resource usage, or nothing after ten seconds.
    std::optional<rusage> finish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            rusage usage{};
            int status = 0;
            if (::wait4(child_, &status, WNOHANG, &usage) == child_) return usage_ = usage;
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            char bytes[4096];
            // Once the program has closed the terminal, reads fail at once;
            // it is then only a moment from its end.
            if (::poll(&ready, 1, 50) > 0 && ::read(master_, bytes, sizeof bytes) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

private:
    // One read of what the program sent, applied to the screen; false when
    // nothing came within the wait.
    bool readSome(int waitMilliseconds, std::size_t& count) {
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, waitMilliseconds) <= 0) return false;
        char bytes[4096];
        const ssize_t read = ::read(master_, bytes, sizeof bytes);
        if (read <= 0) return false;
        screen_.apply(std::string_view(bytes, static_cast<std::size_t>(read)));
        count += static_cast<std::size_t>(read);
        return true;
    }

    std::string directory_;
    int master_ = -1;
    pid_t child_ = -1;
    std::optional<rusage> usage_;
    testing::EmulatedScreen screen_{PageRows, PageColumns};
};

// --- Real typing into the real binary on a pseudo-terminal ------------------

// The real program on FORM 1040 PAGE 1 with the cursor on line 7, wages.
bool OnTheWagesLine(PseudoTerminalSession& session, benchmark::State& bench) {
    const auto step = [&](int row, std::string_view text, std::string_view keys) {
        if (session.waitFor(row, text)) {
            session.type(keys);
            return true;
        }
        bench.SkipWithError(("the program never showed " + std::string(text)).c_str());
        return false;
    };
    return session.started() && step(1, "YES, FOR COLOR MONITOR?", "YES\r") && step(24, "HIT ENTER WHEN READY", "\r") &&
           step(2, "The instructions are easy.", "\r") && step(25, "INPUT first letter", "1") &&
           step(1, "FORM 1040 PAGE 1", "\x1b[B\x1b[B") && session.waitFor(25, "ENTER to return to menu");
}

// The real program started with "Y", Enter, Enter, Enter typed ahead: from
// the spawn to the main menu's prompt on the screen.
void RealBinaryStartUpToTheMenu(benchmark::State& bench) {
    for (auto _ : bench) {
        const auto started = std::chrono::steady_clock::now();
        PseudoTerminalSession session(ProgramBinary());
        session.type("Y\r\r\r");
        if (!session.started() || !session.waitFor(25, "INPUT first letter")) {
            bench.SkipWithError("the menu never came");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}
BENCHMARK(RealBinaryStartUpToTheMenu)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A typed digit: key to the first byte of the frame that shows it, and the
// frame's bytes. Five digits make an amount; a move away and back starts the
// next, so the amount never outgrows its field.
void RealBinaryTypedDigit(benchmark::State& bench) {
    PseudoTerminalSession session(ProgramBinary());
    if (!OnTheWagesLine(session, bench)) return;
    constexpr std::string_view Digits = "21500";
    std::size_t typed = 0;
    std::size_t bytes = 0;
    for (auto _ : bench) {
        if (typed % Digits.size() == 0 && !(session.press("\x1b[B") && session.press("\x1b[A"))) {
            bench.SkipWithError("no answer to a cursor move");
            return;
        }
        const auto answer = session.press(Digits.substr(typed++ % Digits.size(), 1));
        if (!answer) {
            bench.SkipWithError("no answer to a digit");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(answer->firstByte).count());
        bytes += answer->bytes;
    }
    bench.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RealBinaryTypedDigit)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

// The bytes of each digit as 21500 is typed into the empty wages line of a
// freshly started program: digit_1 for the 2, then one counter per further
// digit. The amount is right-aligned, so each digit shifts the ones before.
void RealBinaryDigitsOfAnAmount(benchmark::State& bench) {
    constexpr std::string_view Digits = "21500";
    std::vector<std::size_t> bytes(Digits.size());
    for (auto _ : bench) {
        PseudoTerminalSession session(ProgramBinary());
        if (!OnTheWagesLine(session, bench)) return;
        session.settle(200);  // the frames of the moves to the line
        for (std::size_t i = 0; i < Digits.size(); ++i) {
            const auto answer = session.press(Digits.substr(i, 1));
            if (!answer) {
                bench.SkipWithError("no answer to a digit");
                return;
            }
            bytes[i] += answer->bytes;
        }
    }
    for (std::size_t i = 0; i < Digits.size(); ++i)
        bench.counters["digit_" + std::to_string(i + 1)] =
            benchmark::Counter(static_cast<double>(bytes[i]), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RealBinaryDigitsOfAnAmount)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Down and Up in turn on FORM 1040 PAGE 1.
void RealBinaryCursorMove(benchmark::State& bench) {
    PseudoTerminalSession session(ProgramBinary());
    if (!OnTheWagesLine(session, bench)) return;
    bool down = false;
    std::size_t bytes = 0;
    for (auto _ : bench) {
        down = !down;
        const auto answer = session.press(down ? "\x1b[B" : "\x1b[A");
        if (!answer) {
            bench.SkipWithError("no answer to a cursor move");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(answer->firstByte).count());
        bytes += answer->bytes;
    }
    bench.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RealBinaryCursorMove)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

// FORM 1040 PAGE 2 opened from the menu: "2", to the first byte of the page.
void RealBinaryFormPageFromTheMenu(benchmark::State& bench) {
    PseudoTerminalSession session(ProgramBinary());
    if (!OnTheWagesLine(session, bench)) return;
    std::size_t bytes = 0;
    for (auto _ : bench) {
        if (!session.press("\r") || !session.waitFor(25, "INPUT first letter")) {
            bench.SkipWithError("the menu never came back");
            return;
        }
        const auto answer = session.press("2");
        if (!answer || !session.waitFor(1, "FORM 1040 PAGE 2")) {
            bench.SkipWithError("the page never came");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(answer->firstByte).count());
        bytes += answer->bytes;
    }
    bench.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RealBinaryFormPageFromTheMenu)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// A whole session of the real program: a return typed on two pages, saved,
// printed to LPT1.PRN with the variable list, zeroed and loaded again, help
// on a form page, the tax table, and leaving. The counter is the program's
// peak resident memory (ru_maxrss); the time is mostly the paced title.
void PeakResidentMemoryOfASession(benchmark::State& bench) {
    for (auto _ : bench) {
        PseudoTerminalSession session(ProgramBinary());
        const auto step = [&](int row, std::string_view text, std::string_view keys) {
            if (!session.waitFor(row, text)) {
                bench.SkipWithError(("the program never showed " + std::string(text)).c_str());
                return false;
            }
            session.type(keys);
            return true;
        };
        constexpr std::string_view Down = "\x1b[B";
        constexpr std::string_view F1 = "\x1bOP";
        const bool done = session.started() && step(1, "YES, FOR COLOR MONITOR?", "YES\r") &&
                          step(24, "HIT ENTER WHEN READY", "\r") && step(2, "The instructions are easy.", "\r") &&
                          step(25, "INPUT first letter", "1") &&
                          step(1, "FORM 1040 PAGE 1", "1" + std::string(Down) + "1" + std::string(Down) + "21500\r") &&
                          step(25, "INPUT first letter", "C") && step(1, "SCHEDULE C", "5000" + std::string(F1)) &&
                          step(13, "HELP AVAILABLE:", "5") && step(23, "HIT RETURN WHEN READY", "\r") &&
                          step(25, "ENTER to return to menu", "\r") && step(25, "INPUT first letter", "F") &&
                          step(20, "SELECT A FILE", "SMITH\r") && step(25, "INPUT first letter", "T") &&
                          step(25, "INPUT first letter", "V") && step(25, "INPUT first letter", "Z") &&
                          step(12, "YES, to zero the return?", "YES\r") && step(25, "INPUT first letter", "L") &&
                          step(20, "SELECT A FILE", "SMITH\r") && step(25, "INPUT first letter", "\x1b[A\x1b[A\r") &&
                          step(1, "TAXABLE INCOME OR 0 FOR MENU?", "75000\r2\r") && step(14, "READY?", "\r0\r") &&
                          step(25, "INPUT first letter", "R") && session.waitFor(12, "YES, if you saved your files?");
        if (!done) return;
        const long peak = session.peakResidentKib();
        session.type("YES\r");
        const std::optional<rusage> usage = session.finish();
        if (!usage) {
            bench.SkipWithError("the program did not end");
            return;
        }
        bench.counters["peak_rss_kib"] = static_cast<double>(peak);
    }
}
BENCHMARK(PeakResidentMemoryOfASession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tax1989
