// The whole program's costs: start-up to the first menu frame, and the terminal bytes of a digit, a cursor move and a page draw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "app/Assembly.h"
#include "ui/FrameEncoder.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "ui/ScriptedTerminal.h"

namespace tax1989 {
namespace {

// Title pacing off: the animation's pauses return at once.
class NoPauseClock : public Clock {
public:
    DateAndTime now() override { return {}; }
    void pause(std::chrono::milliseconds) override {}
};

class NoPrinter : public PrinterDevice {
public:
    void open() override {}
    void write(std::string_view) override {}
    void close() override {}
};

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
        } catch (const ScriptEnded&) {
        }
    }

    EncodingTerminal terminal;
    NoPauseClock clock;
    NoPrinter printer;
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
        benchmark::DoNotOptimize(program.state.values.data());
    }
}
BENCHMARK(StartUpToFirstMenuFrame)->Unit(benchmark::kMicrosecond);

// One digit typed on SCHEDULE C line 1, from the key to the encoded frame.
// The amount is set back to 0 before each digit, so every digit is the step
// 0 * 10 + d and changes one cell: 5.00 and 7.00 in turn.
void TypedDigitOnFormPage(benchmark::State& bench) {
    BenchProgram program(std::string(ToTheMenu) + "C");
    double& amount = program.state.values[120];  // Schedule C line 1
    bool five = false;
    program.terminal.next = [&]() -> KeyText {
        if (!bench.KeepRunning()) throw ScriptEnded{};
        amount = 0;
        five = !five;
        return OrdinaryKey(five ? '5' : '7');
    };
    program.run();
    bench.counters["bytes"] = static_cast<double>(program.terminal.lastFrameBytes);
}
BENCHMARK(TypedDigitOnFormPage);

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

}  // namespace
}  // namespace tax1989
