// Cost of one help round trip and of the title screens, on a scripted terminal with no pauses.
#include <benchmark/benchmark.h>

#include "help/Help.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "ui/ScriptedTerminal.h"
#include "ui/TitleScreens.h"

namespace tax1989 {
namespace {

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

struct BenchProgram {
    BenchProgram() {
        state.console.showPages(NormalPage, NormalPage);
        state.console.setColours(state.colours.NormalText);
        state.console.clearScreen();
    }
    ScriptedTerminal terminal;
    NoPauseClock clock;
    NoPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state{platform};
};

void HelpRoundTrip(benchmark::State& run) {
    BenchProgram program;
    for (auto _ : run) {
        program.terminal.press({OrdinaryKey('5'), OrdinaryKey('\r')});
        showHelp(program.state);
    }
}
BENCHMARK(HelpRoundTrip);

void TitleScreens(benchmark::State& run) {
    BenchProgram program;
    for (auto _ : run) {
        program.terminal.press({OrdinaryKey('\r'), OrdinaryKey('\r')});
        showTitleScreens(program.state);
    }
}
BENCHMARK(TitleScreens);

}  // namespace
}  // namespace tax1989
