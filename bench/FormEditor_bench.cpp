// Typing one digit on a form page: from the key press to the bytes the terminal is sent for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/Assembly.h"
#include "files/PrintingFixture.h"
#include "support/TestProgram.h"
#include "ui/FormEditor.h"
#include "terminal/FrameEncoder.h"
#include "ui/Platform.h"
#include "ui/Program.h"

namespace tax1989 {
namespace {

// Answers every read with a digit until the benchmark has run enough
// iterations, then with Enter. Before each digit the line is set back to 0,
// so every digit is the whole-digit step 0 * 10 + d and changes one cell:
// the amount alternates between 5.00 and 7.00.
class TypingTerminal : public Terminal {
public:
    explicit TypingTerminal(benchmark::State& bench) : bench_(bench) {}

    // The amount of the line under the cursor, set back before each digit.
    double* amount = nullptr;
    // Bytes sent for all frames after the first, one frame per digit.
    std::size_t digitBytes = 0;
    // Of the first digit, which also moves the terminal's cursor from where
    // the page draw left it.
    std::size_t firstDigitBytes = 0;

    // Encodes each frame as the real terminal does, diffed against the last.
    void present(const Frame& frame) override {
        const std::string bytes = encoder_.encode(frame, {});
        benchmark::DoNotOptimize(bytes.data());
        // The first frame is the whole page; every later one follows a digit.
        if (presents_ == 1) firstDigitBytes = bytes.size();
        if (presents_++ > 0) digitBytes += bytes.size();
    }
    KeyText readKey() override {
        if (!bench_.KeepRunning()) return OrdinaryKey('\r');
        *amount = 0;
        digitFive_ = !digitFive_;
        return OrdinaryKey(digitFive_ ? '5' : '7');
    }

private:
    benchmark::State& bench_;
    FrameEncoder encoder_;
    long presents_ = 0;
    bool digitFive_ = false;
};

void BM_TypedDigitOnFormPage(benchmark::State& bench) {
    const FormPage& page = FormPages[4];  // SCHEDULE C; the cursor starts on line 1
    TypingTerminal terminal(bench);
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state(platform);
    terminal.amount = &state.taxReturn.values[static_cast<std::size_t>(page.firstIndex)];
    EditFormPage(state.screen, state.tables, state.taxReturn.values, page, {});
    bench.counters["bytes"] =
        benchmark::Counter(static_cast<double>(terminal.digitBytes), benchmark::Counter::kAvgIterations);
    bench.counters["first_digit_bytes"] = static_cast<double>(terminal.firstDigitBytes);
}
BENCHMARK(BM_TypedDigitOnFormPage);

// The same digits on the page as the whole program opens it from the menu:
// row 24 follows each one, so the standing of the return is worked out
// again. Argument 0: a new return, worked once by the menu. Argument 1: the
// worked return, saved, with an amount on line 66 (applied to next year), so
// that the entry checks need the recalculated overpayment as well.
void TypedDigitWithTheStanding(benchmark::State& bench) {
    TypingTerminal terminal(bench);
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state(platform);
    AttachEverything(state);
    if (bench.range(0) == 1) {
        testing::FillWorkedReturn(state.taxReturn.values);
        state.taxReturn.values[Form1040::Line66] = 100;
        state.taxReturn.currentFileName = "SMITH.TAX";
    }
    for (const auto& step : state.attachments.menuEntrySteps) step();
    if (bench.range(0) == 1) state.taxReturn.lastLoadedOrSaved = state.taxReturn.values;
    terminal.amount = &state.taxReturn.values[static_cast<std::size_t>(ScheduleC::Line1)];
    state.attachments.menuActions[MenuItem::ScheduleC]();
    bench.counters["bytes"] =
        benchmark::Counter(static_cast<double>(terminal.digitBytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TypedDigitWithTheStanding)->Arg(0)->Arg(1);

}  // namespace
}  // namespace tax1989
