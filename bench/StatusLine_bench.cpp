// Row 24 after a typed key: whether the return differs from the one kept, and the first entry to check.
#include <benchmark/benchmark.h>

#include "files/PrintingFixture.h"
#include "tax/ReturnStanding.h"
#include "ui/StatusLine.h"

namespace tax1989 {
namespace {

// A worked return, one amount changed since it was saved: the return is
// recalculated before it is compared with the saved one, recalculated once
// when first asked about.
void StandingOfAChangedReturn(benchmark::State& bench) {
    EditedReturn taxReturn{.currentFileName = "SMITH.TAX"};
    testing::FillWorkedReturn(taxReturn.lastLoadedOrSaved);
    taxReturn.values = taxReturn.lastLoadedOrSaved;
    taxReturn.values[Form1040::Line7] += 1;
    StandingCheck check(TaxTables1989);
    for (auto _ : bench) {
        const StatusLine line = StatusLineOf(check.standingOf(taxReturn));
        benchmark::DoNotOptimize(line.text.bytes().data());
    }
}
BENCHMARK(StandingOfAChangedReturn);

}  // namespace
}  // namespace tax1989
