// The bytes the explanation window costs on the terminal: opened over a form page, moved to the next line, closed.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RecordedSession.h"
#include "terminal/FrameEncoder.h"

namespace tax1989 {
namespace {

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
    RunRecordedSession(terminal);
    const int key = beforeWindow + 1 + static_cast<int>(step);
    FrameEncoder encoder;
    double bytes = 0;
    for (const auto& presented : terminal.frames) {
        const double sent = static_cast<double>(encoder.encode(presented->frame, {}).size());
        if (presented->keysRead == key) bytes = sent;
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
