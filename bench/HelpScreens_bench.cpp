// Cost of one help round trip and of the title screens, on a scripted terminal with no pauses.
#include <benchmark/benchmark.h>

#include "help/Help.h"
#include "support/TestProgram.h"
#include "ui/Program.h"
#include "support/ScriptedTerminal.h"
#include "ui/TitleScreens.h"

namespace tax1989 {
namespace {

struct BenchProgram : testing::TestProgram {
    BenchProgram() {
        state.screen.console.showPages(NormalPage, NormalPage);
        state.screen.console.setColours(state.screen.colours.NormalText);
        state.screen.console.clearScreen();
    }
};

void HelpRoundTrip(benchmark::State& run) {
    BenchProgram program;
    for (auto _ : run) {
        program.terminal.press({OrdinaryKey('5'), OrdinaryKey('\r')});
        showHelp(program.state.screen);
    }
}
BENCHMARK(HelpRoundTrip);

void TitleScreens(benchmark::State& run) {
    BenchProgram program;
    for (auto _ : run) {
        program.terminal.press({OrdinaryKey('\r'), OrdinaryKey('\r')});
        showTitleScreens(program.state.screen.console, program.platform.clock);
    }
}
BENCHMARK(TitleScreens);

}  // namespace
}  // namespace tax1989
