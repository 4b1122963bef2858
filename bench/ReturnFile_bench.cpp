// Writing and reading a whole return file.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "files/ReturnFile.h"

namespace {

// A return with amounts of every kind: whole, fractional, negative, exponent form.
tax1989::LineValues VariedReturn() {
    tax1989::LineValues values{};
    // The remainder by 4 picks the kind: indexes 4, 5, 6 and 7 give 4000, 5/7, -75 and 7e20.
    // Negatives start at index 2, so no negative zero arises.
    for (std::size_t index = 0; index < tax1989::ReturnFileValueCount; ++index) {
        const double base = static_cast<double>(index);
        switch (index % 4) {
        case 0: values[index] = base * 1000; break;
        case 1: values[index] = base / 7; break;
        case 2: values[index] = -base * 12.5; break;
        default: values[index] = base * 1e20; break;
        }
    }
    return values;
}

// The amounts are built before the loop, so only making the text is timed.
void BM_ReturnFileText(benchmark::State& state) {
    const tax1989::LineValues values = VariedReturn();
    for (auto _ : state) benchmark::DoNotOptimize(tax1989::ReturnFileText(values));
}
BENCHMARK(BM_ReturnFileText);

void BM_ReadReturnFile(benchmark::State& state) {
    const std::string bytes = tax1989::ReturnFileText(VariedReturn());
    for (auto _ : state) benchmark::DoNotOptimize(tax1989::ReadReturnFile(bytes));
    // Set after the loop, when the iteration count is final: passes times the size of one file
    // gives the throughput.
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadReturnFile);

}  // namespace
