// The bytes the explanation window costs on the terminal: opened over a form page, moved to the next line, closed.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Assembly.h"
#include "support/ScriptedTerminal.h"
#include "support/TestProgram.h"
#include "terminal/FrameEncoder.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

// Every frame presented, with the count of keys read before it.
class RecordingTerminal : public Terminal {
public:
    void present(const Frame& frame) override {
        pages.push_back(std::make_unique<Page>(*frame.page));
        frames.push_back(frame);
        frames.back().page = pages.back().get();
        keysAt.push_back(keysRead);
    }
    KeyText readKey() override {
        if (keys.empty()) throw ScriptEnded{};
        ++keysRead;
        KeyText key = keys.front();
        keys.pop_front();
        return key;
    }

    std::deque<KeyText> keys;
    std::vector<std::unique_ptr<Page>> pages;
    std::vector<Frame> frames;
    std::vector<int> keysAt;
    int keysRead = 0;
};

// The colour answer, the instruction screens, FORM 1040 PAGE 1 (single, one
// exemption, wages of 30,000), FORM 1040 PAGE 2: then '?' on line 33A, Down to line 34, Esc.
enum class WindowStep { Opened, NextLine, Closed };

// The bytes the encoder sends for the frame shown after the step's key.
double BytesOf(WindowStep step) {
    RecordingTerminal terminal;
    const KeyText down = ExtendedKey(ScanCode::Down);
    for (const char c : std::string("YES\r\r\r11")) terminal.keys.push_back(OrdinaryKey(c));
    terminal.keys.push_back(down);
    terminal.keys.push_back(OrdinaryKey('1'));
    terminal.keys.push_back(down);
    for (const char c : std::string("30000\r2")) terminal.keys.push_back(OrdinaryKey(c));
    const int beforeWindow = static_cast<int>(terminal.keys.size());
    terminal.keys.push_back(OrdinaryKey('?'));
    terminal.keys.push_back(ExtendedKey(ScanCode::Down));
    terminal.keys.push_back(OrdinaryKey('\x1b'));
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state{platform};
    AttachEverything(state);
    try {
        runProgram(state);
    } catch (const ScriptEnded&) {}
    const int key = beforeWindow + 1 + static_cast<int>(step);
    FrameEncoder encoder;
    double bytes = 0;
    for (std::size_t i = 0; i < terminal.frames.size(); ++i) {
        const double sent = static_cast<double>(encoder.encode(terminal.frames[i], {}).size());
        if (terminal.keysAt[i] == key) bytes = sent;
    }
    return bytes;
}

void ExplanationWindowBytes(benchmark::State& state, WindowStep step) {
    const double bytes = BytesOf(step);
    for (auto _ : state) benchmark::DoNotOptimize(bytes);
    state.counters["bytes"] = bytes;
}
BENCHMARK_CAPTURE(ExplanationWindowBytes, opened_over_the_page, WindowStep::Opened)->Iterations(1);
BENCHMARK_CAPTURE(ExplanationWindowBytes, moved_to_the_next_line, WindowStep::NextLine)->Iterations(1);
BENCHMARK_CAPTURE(ExplanationWindowBytes, closed, WindowStep::Closed)->Iterations(1);

}  // namespace
}  // namespace tax1989
