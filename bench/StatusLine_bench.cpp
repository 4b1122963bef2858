// Row 24 after a typed key: whether the return differs from the one kept, and the first entry to check.
#include <benchmark/benchmark.h>

#include "files/PrintingFixture.h"
#include "tax/EntryChecks.h"
#include "ui/StatusLine.h"

namespace tax1989 {
namespace {

// A worked return, one amount changed since it was saved: both returns are
// recalculated before they are compared.
void StandingOfAChangedReturn(benchmark::State& bench) {
    LineValues kept{};
    testing::FillWorkedReturn(kept);
    LineValues now = kept;
    now[Form1040::Line7] += 1;
    for (auto _ : bench) {
        const bool changed = ReturnsDiffer(now, kept, TaxTables1989);
        const auto problem = FirstEntryProblem(now, TaxTables1989);
        const ReturnStanding standing{.changed = changed, .entryToCheck = problem ? EntryName(problem->index) : ""};
        const StatusLine line = StatusLineOf("SMITH.TAX", standing);
        benchmark::DoNotOptimize(line.text.bytes().data());
    }
}
BENCHMARK(StandingOfAChangedReturn);

}  // namespace
}  // namespace tax1989
