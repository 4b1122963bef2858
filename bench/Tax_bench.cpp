// Speed of the tax engine: a whole recalculation of a full return, plain and recorded, its explanations, and the tax on one income.
#include <benchmark/benchmark.h>

#include "tax/LoadedTables.h"
#include "model/LineNames.h"
#include "batch/Explain.h"
#include "tax/Explanation.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {
namespace {

testing::LoadedTables Tables() { return testing::Loaded(); }

// Every input line typed, with a short-term loss beyond the limit so that
// the carryover lines are worked too.
LineValues FullReturn() {
    const LineCatalogue& catalogue = Tables().catalogue;
    LineValues values{};
    for (int line = 0; line < catalogue.lineCount; ++line)
        if (catalogue[line].computed == 0) values[line] = 100 + line;
    values[OffPage::AgeCount] = 1;
    values[Form1040::FilingStatusCode] = 2;
    values[Form1040::ExemptionCount] = 4;
    values[Form1040::Line33A] = 2;
    values[Form1040::Line7] = 85000;
    values[ScheduleC::Line1] = 60000;
    values[ScheduleD::Line2A] = -9000;
    return values;
}

void RecalculateFullReturn(benchmark::State& state) {
    const TaxTables& tables = Tables().tax;
    const LineValues typed = FullReturn();
    LineValues values = typed;
    for (auto _ : state) {
        RecalculateReturn(values, tables);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(RecalculateFullReturn);

// The same return recalculated with every step recorded, as explain and
// the '?' window work it, and then every computed line's explanation
// written out, as explain FILE writes them.
void RecordFullReturn(benchmark::State& state) {
    const TaxTables& tables = Tables().tax;
    const LineValues typed = FullReturn();
    for (auto _ : state) benchmark::DoNotOptimize(WorkReturn(typed, tables));
}
BENCHMARK(RecordFullReturn);

void ExplainEveryComputedLine(benchmark::State& state) {
    const TaxTables& tables = Tables().tax;
    const LineValues typed = FullReturn();
    for (auto _ : state) benchmark::DoNotOptimize(ExplanationsOf(WorkReturn(typed, tables), {}, false));
}
BENCHMARK(ExplainEveryComputedLine);

// Incomes in each regime: table rows, the schedule, the top range.
void TaxOnOneIncome(benchmark::State& state) {
    const TaxTables& tables = Tables().tax;
    double income = static_cast<double>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(income);
        benchmark::DoNotOptimize(TaxOnIncome(income, 1, 2, tables));
    }
}
BENCHMARK(TaxOnOneIncome)->Arg(2999)->Arg(24900)->Arg(75000)->Arg(150000);

}  // namespace
}  // namespace tax1989
