// The file dialog on a directory of 20,000 names: listing and laying it out, and the bytes of the frame it shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "files/FileDialog.h"
#include "support/TestProgram.h"
#include "terminal/FrameEncoder.h"

namespace tax1989 {
namespace {

constexpr int ListedNames = 20000;

// Returns, other files and a few directories, of mixed lengths and cases.
void FillDirectory() {
    for (int number = 0; number < ListedNames; ++number) {
        const std::string digits = std::to_string(number);
        std::string name;
        switch (number % 4) {
        case 0: name = "CLIENT" + digits + ".TAX"; break;
        case 1: name = "Schneider-Maximilian-" + digits + ".tax"; break;
        case 2: name = "n" + digits + ".txt"; break;
        default: name = "S" + digits + ".Tax"; break;
        }
        if (number % 500 == 0) {
            std::filesystem::create_directory("dir" + digits);
        } else {
            std::ofstream file(name);
        }
    }
}

// The dialog up to the question, the answer empty: the directory read,
// sorted and laid out, and the frame of the question composed.
void BM_FileDialogOf20000Names(benchmark::State& state) {
    testing::TemporaryDirectory directory;
    FillDirectory();
    testing::TestProgram program;
    program.chooseColours();
    std::size_t bytes = 0;
    for (auto _ : state) {
        program.terminal.press(OrdinaryKey('\r'));
        benchmark::DoNotOptimize(RunFileDialog(program.state.screen, NameUse::Load));
        state.PauseTiming();
        // The whole frame on a terminal that shows nothing known.
        FrameEncoder encoder;
        Frame frame = program.terminal.lastFrame;
        frame.page = &program.terminal.shownPage;
        bytes = encoder.encode(frame, TerminalSize{}).size();
        state.ResumeTiming();
    }
    state.counters["frame_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FileDialogOf20000Names)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tax1989
