// The bytes each screen of a session costs, against the least a terminal needs for it.
//
// A session of the program is recorded frame by frame; every frame goes
// through the real terminal's encoder onto an emulated terminal, and for the
// frames of the events below the least bytes for the same change are
// counted from what that terminal showed before (LeastBytes, which knows
// nothing of the encoder). Each benchmark times the encoding of its frame
// from the encoder as it stood (the copy of the encoder is part of the
// time); the counters are the bytes sent, the least and their ratio.
#include <benchmark/benchmark.h>

#include <deque>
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

// Sent by the real terminal before its first frame: the alternate screen.
constexpr std::size_t AlternateScreenBytes = sizeof("\x1b[?1049h") - 1;

// The colour answer, two instruction screens, FORM 1040 PAGE 1 with an
// amount typed digit by digit, back to the menu; then a walk: FORM 1040
// PAGE 2 and back, SCHEDULE C with an amount, back.
constexpr std::string_view Typed = "YES\r\r\r11111\r2\rC5000\r";
constexpr int MenuKey = 6;  // the Enter that leaves the second instruction screen
constexpr int PageKey = 7;  // "1" on the menu
constexpr int FirstDigitKey = 8;  // then three more digits
constexpr int BackKey = 12;  // Enter on the page
constexpr int WalkFrom = PageKey;

enum class Event {
    FirstFrame,
    MenuFromAnInstructionScreen,
    FormPageFromTheMenu,
    FirstDigit,
    FurtherDigit,
    MenuFromAFormPage,
    MenuRedrawnAfterAResize,
    FormPageRedrawnAfterAResize,
    FormPageRedrawnOnALargerTerminal,
    WalkPerKey,
};

struct Measured {
    std::unique_ptr<Page> page;
    Frame frame{};
    TerminalSize size{};
    FrameEncoder encoderBefore;
    double bytes = 0;
    double least = 0;
    std::string fault;  // a frame the emulated terminal did not end up showing
};

// Applies the encoder's bytes and says whether the terminal then shows the
// frame: nothing is left for it to need.
std::string Apply(testing::EmulatedScreen& screen, const std::string& bytes, const Frame& frame, bool erase) {
    screen.apply(bytes);
    if (!screen.faults.empty()) return screen.faults.front();
    if (bench::LeastBytes(bench::KnownFrom(screen), frame, erase) != 0) return "the terminal does not show the frame";
    return {};
}

Measured Redrawn(const FrameEncoder& encoder, const Frame& frame, TerminalSize size, bool erase) {
    Measured measured{.page = std::make_unique<Page>(*frame.page),
                      .frame = frame,
                      .size = size,
                      .encoderBefore = encoder,
                      .bytes = 0,
                      .least = 0,
                      .fault = {}};
    measured.frame.page = measured.page.get();
    measured.encoderBefore.forget();  // as the real terminal does on a resize notice
    FrameEncoder redrawing = measured.encoderBefore;
    const std::string bytes = redrawing.encode(measured.frame, size);
    testing::EmulatedScreen screen(size.rows, size.columns, erase);
    measured.bytes = static_cast<double>(bytes.size());
    measured.least =
        static_cast<double>(bench::LeastBytes(bench::NothingKnown(size.rows, size.columns), measured.frame, erase));
    measured.fault = Apply(screen, bytes, measured.frame, erase);
    return measured;
}

std::map<Event, Measured> MeasureSession(bool erase) {
    RecordingTerminal terminal;
    for (char c : Typed) terminal.keys.push_back(OrdinaryKey(c));
    RunRecordedSession(terminal);

    // The frame each event stands for: the last one presented before the
    // next key was read.
    const auto& frames = terminal.frames;
    std::map<std::size_t, Event> events{{0, Event::FirstFrame}};
    events[LastFrameAfter(terminal, MenuKey)] = Event::MenuFromAnInstructionScreen;
    events[LastFrameAfter(terminal, PageKey)] = Event::FormPageFromTheMenu;
    events[LastFrameAfter(terminal, FirstDigitKey)] = Event::FirstDigit;
    events[LastFrameAfter(terminal, BackKey)] = Event::MenuFromAFormPage;

    std::map<Event, Measured> measured;
    std::map<Event, int> counts;
    double walkBytes = 0;
    double walkLeast = 0;
    FrameEncoder encoder(16, erase);
    testing::EmulatedScreen screen(PageRows, PageColumns, erase);
    std::string fault;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i]->frame;
        const int key = frames[i]->keysRead;
        const bool further = key > FirstDigitKey && key < BackKey;
        const bool walking = key >= WalkFrom;
        const auto event = events.find(i);
        double least = 0;
        if (event != events.end() || further || walking)
            least = static_cast<double>(bench::LeastBytes(
                i == 0 ? bench::NothingKnown(PageRows, PageColumns) : bench::KnownFrom(screen), frame, erase));
        const FrameEncoder before = encoder;
        const std::string bytes = encoder.encode(frame, {});
        const std::string wrong = Apply(screen, bytes, frame, erase);
        if (fault.empty() && !wrong.empty()) fault = "frame " + std::to_string(i) + ": " + wrong;
        const double sent = static_cast<double>(bytes.size()) + (i == 0 ? AlternateScreenBytes : 0);
        if (i == 0) least += AlternateScreenBytes;
        if (walking) {
            walkBytes += sent;
            walkLeast += least;
        }
        const auto record = [&](Event name) {
            Measured& m = measured[name];
            if (!m.page) {
                m.page = std::make_unique<Page>(frames[i]->page);
                m.frame = frame;
                m.frame.page = m.page.get();
                m.encoderBefore = before;
            }
            m.bytes += sent;
            m.least += least;
            ++counts[name];
        };
        if (event != events.end()) record(event->second);
        if (further) record(Event::FurtherDigit);
    }
    Measured& digits = measured[Event::FurtherDigit];
    digits.bytes /= counts[Event::FurtherDigit];
    digits.least /= counts[Event::FurtherDigit];

    const Frame& menu = frames[LastFrameAfter(terminal, BackKey)]->frame;
    const Frame& page = frames[LastFrameAfter(terminal, BackKey - 1)]->frame;
    measured[Event::MenuRedrawnAfterAResize] = Redrawn(encoder, menu, {}, erase);
    measured[Event::FormPageRedrawnAfterAResize] = Redrawn(encoder, page, {}, erase);
    measured[Event::FormPageRedrawnOnALargerTerminal] = Redrawn(encoder, page, {30, 100}, erase);

    const int walkKeys = terminal.keysRead - WalkFrom + 1;
    Measured& walk = measured[Event::WalkPerKey];
    walk.page = std::make_unique<Page>(frames.back()->page);
    walk.frame = frames.back()->frame;
    walk.frame.page = walk.page.get();
    walk.bytes = walkBytes / walkKeys;
    walk.least = walkLeast / walkKeys;
    for (auto& [name, m] : measured)
        if (m.fault.empty()) m.fault = fault;
    return measured;
}

const Measured& MeasurementOf(Event event, bool erase) {
    static const std::map<Event, Measured> withErase = MeasureSession(true);
    static const std::map<Event, Measured> withoutErase = MeasureSession(false);
    return (erase ? withErase : withoutErase).at(event);
}

void ScreenBytes(benchmark::State& state, Event event, bool backgroundColourErase) {
    const Measured& measured = MeasurementOf(event, backgroundColourErase);
    if (!measured.fault.empty()) {
        state.SkipWithError(measured.fault.c_str());
        return;
    }
    for (auto _ : state) {
        FrameEncoder encoder = measured.encoderBefore;
        const std::string bytes = encoder.encode(measured.frame, measured.size);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = measured.bytes;
    state.counters["least"] = measured.least;
    state.counters["times_least"] = measured.least > 0 ? measured.bytes / measured.least : 1.0;
}

// As on xterm-256color: erasing paints the current background.
BENCHMARK_CAPTURE(ScreenBytes, first_frame_with_alternate_screen, Event::FirstFrame, true);
BENCHMARK_CAPTURE(ScreenBytes, menu_from_an_instruction_screen, Event::MenuFromAnInstructionScreen, true);
BENCHMARK_CAPTURE(ScreenBytes, menu_from_a_form_page, Event::MenuFromAFormPage, true);
BENCHMARK_CAPTURE(ScreenBytes, form_page_from_the_menu, Event::FormPageFromTheMenu, true);
BENCHMARK_CAPTURE(ScreenBytes, first_digit_after_the_page, Event::FirstDigit, true);
BENCHMARK_CAPTURE(ScreenBytes, each_further_digit, Event::FurtherDigit, true);
BENCHMARK_CAPTURE(ScreenBytes, menu_redrawn_after_a_resize, Event::MenuRedrawnAfterAResize, true);
BENCHMARK_CAPTURE(ScreenBytes, form_page_redrawn_after_a_resize, Event::FormPageRedrawnAfterAResize, true);
BENCHMARK_CAPTURE(ScreenBytes, form_page_redrawn_on_100x30, Event::FormPageRedrawnOnALargerTerminal, true);
BENCHMARK_CAPTURE(ScreenBytes, walk_average_per_key, Event::WalkPerKey, true);

// As on tmux-256color: no bce, so every blank is written.
BENCHMARK_CAPTURE(ScreenBytes, first_frame_with_alternate_screen_without_bce, Event::FirstFrame, false);
BENCHMARK_CAPTURE(ScreenBytes, form_page_from_the_menu_without_bce, Event::FormPageFromTheMenu, false);
BENCHMARK_CAPTURE(ScreenBytes, each_further_digit_without_bce, Event::FurtherDigit, false);
BENCHMARK_CAPTURE(ScreenBytes, walk_average_per_key_without_bce, Event::WalkPerKey, false);

}  // namespace
}  // namespace tax1989
