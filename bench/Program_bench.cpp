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

#include "PseudoTerminalSession.h"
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
        presentedAt = std::chrono::steady_clock::now();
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
    std::chrono::steady_clock::time_point presentedAt;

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

// The page switch alone: from the "2" handed to the menu to the frame of
// FORM 1040 PAGE 2 encoded, the page then left with Enter (not timed).
void FormPageFromTheMenuKeyToFrame(benchmark::State& bench) {
    BenchProgram program(ToTheMenu);
    bool onPage = false;
    std::chrono::steady_clock::time_point keyAt;
    bool timing = false;
    program.terminal.next = [&]() -> KeyText {
        if (onPage) {
            if (timing)
                bench.SetIterationTime(std::chrono::duration<double>(program.terminal.presentedAt - keyAt).count());
            onPage = false;
            return OrdinaryKey('\r');
        }
        if (!bench.KeepRunning()) throw ScriptEnded{};
        timing = true;
        onPage = true;
        keyAt = std::chrono::steady_clock::now();
        return OrdinaryKey('2');
    };
    program.run();
}
BENCHMARK(FormPageFromTheMenuKeyToFrame)->UseManualTime();

// --- Peak resident memory of a real session ---------------------------------

using bench::ProgramBinary;
using bench::PseudoTerminalSession;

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
