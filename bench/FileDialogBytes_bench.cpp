// The bytes of the file dialog's frames against the least a terminal needs for them.
//
// A session of the program in a directory of 12, 1,000 or 100,000 return
// files: LOAD from the menu (the question and its listing drawn over the
// menu), PgDn to the listing's next page, Esc back to the menu. Each frame
// goes through the real terminal's encoder onto an emulated terminal, and
// the least bytes for the same change are counted from what that terminal
// showed before (LeastBytes). Each benchmark times the encoding of its
// frame; the counters are the bytes sent, the least and their ratio.
#include <benchmark/benchmark.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LeastBytes.h"
#include "support/EmulatedScreen.h"
#include "RecordedSession.h"
#include "terminal/FrameEncoder.h"

namespace tax1989 {
namespace {

enum class Step { Question, NextPage, BackToTheMenu };

struct Measured {
    std::unique_ptr<Page> page;
    Frame frame{};
    FrameEncoder encoderBefore;
    double bytes = 0;
    double least = 0;
    std::string fault;
};

// The colour answer and both instruction screens reach the menu; "L" asks
// for the file to load.
constexpr std::string_view ToTheMenu = "YES\r\r\r";
constexpr int QuestionKey = 7;  // "L"
constexpr int NextPageKey = 8;  // PgDn
constexpr int BackKey = 9;  // Esc

std::map<Step, Measured> MeasureDialog(int files) {
    testing::TemporaryDirectory directory;
    for (int number = 0; number < files; ++number) std::ofstream("CLIENT" + std::to_string(100000 + number) + ".TAX");
    RecordingTerminal terminal;
    for (char c : ToTheMenu) terminal.keys.push_back(OrdinaryKey(c));
    terminal.keys.push_back(OrdinaryKey('L'));
    terminal.keys.push_back(ExtendedKey(ScanCode::PageDown));
    terminal.keys.push_back(OrdinaryKey('\x1b'));
    RunRecordedSession(terminal);

    const auto& frames = terminal.frames;
    std::map<std::size_t, Step> steps;
    steps[LastFrameAfter(terminal, QuestionKey)] = Step::Question;
    steps[LastFrameAfter(terminal, NextPageKey)] = Step::NextPage;
    steps[LastFrameAfter(terminal, BackKey)] = Step::BackToTheMenu;

    std::map<Step, Measured> measured;
    FrameEncoder encoder;
    testing::EmulatedScreen screen(PageRows, PageColumns);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i]->frame;
        const auto step = steps.find(i);
        const double least =
            step == steps.end()
                ? 0
                : static_cast<double>(bench::LeastBytes(
                      i == 0 ? bench::NothingKnown(PageRows, PageColumns) : bench::KnownFrom(screen), frame, true));
        const FrameEncoder before = encoder;
        const std::string bytes = encoder.encode(frame, {});
        screen.apply(bytes);
        if (step == steps.end()) continue;
        Measured& m = measured[step->second];
        m.page = std::make_unique<Page>(frames[i]->page);
        m.frame = frame;
        m.frame.page = m.page.get();
        m.encoderBefore = before;
        m.bytes = static_cast<double>(bytes.size());
        m.least = least;
        if (!screen.faults.empty())
            m.fault = screen.faults.front();
        else if (bench::LeastBytes(bench::KnownFrom(screen), frame, true) != 0)
            m.fault = "the terminal does not show the frame";
    }
    return measured;
}

const Measured& MeasurementOf(int files, Step step) {
    static std::map<int, std::map<Step, Measured>> sessions;
    auto session = sessions.find(files);
    if (session == sessions.end()) session = sessions.emplace(files, MeasureDialog(files)).first;
    return session->second.at(step);
}

void FileDialogBytes(benchmark::State& state, int files, Step step) {
    const Measured& measured = MeasurementOf(files, step);
    if (!measured.fault.empty()) {
        state.SkipWithError(measured.fault.c_str());
        return;
    }
    for (auto _ : state) {
        FrameEncoder encoder = measured.encoderBefore;
        const std::string bytes = encoder.encode(measured.frame, {});
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = measured.bytes;
    state.counters["least"] = measured.least;
    state.counters["times_least"] = measured.least > 0 ? measured.bytes / measured.least : 1.0;
}

BENCHMARK_CAPTURE(FileDialogBytes, question_of_12_files, 12, Step::Question);
BENCHMARK_CAPTURE(FileDialogBytes, question_of_1000_files, 1000, Step::Question);
BENCHMARK_CAPTURE(FileDialogBytes, next_page_of_1000_files, 1000, Step::NextPage);
BENCHMARK_CAPTURE(FileDialogBytes, question_of_100000_files, 100000, Step::Question);
BENCHMARK_CAPTURE(FileDialogBytes, next_page_of_100000_files, 100000, Step::NextPage);
BENCHMARK_CAPTURE(FileDialogBytes, esc_back_to_the_menu_from_12_files, 12, Step::BackToTheMenu);
BENCHMARK_CAPTURE(FileDialogBytes, esc_back_to_the_menu_from_1000_files, 1000, Step::BackToTheMenu);

}  // namespace
}  // namespace tax1989
