// The whole program's costs: start-up to the first menu frame, and the terminal bytes of a cursor move and of a page draw.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "app/Assembly.h"
#include "support/TestProgram.h"
#include "ui/FrameEncoder.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "ui/ScriptedTerminal.h"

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
        } catch (const ScriptEnded&) {
        }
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
        benchmark::DoNotOptimize(program.state.values.data());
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

}  // namespace
}  // namespace tax1989
