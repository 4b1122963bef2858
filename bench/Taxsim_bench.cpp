// taxsim over many records, in process: idtl 0 with the marginal rates, as a researcher's file runs it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "batch/Taxsim.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// Survey-like records: wages of one or two earners, some interest,
// dividends and gains, benefits for the older ones, dependants and care.
std::string RecordsCsv(int count) {
    std::string csv =
        "taxsimid,year,mstat,page,sage,depx,age1,pwages,swages,dividends,intrec,ltcg,pensions,gssi,proptax,mortgage,"
        "childcare,idtl\r\n";
    char row[256];
    for (int k = 0; k < count; ++k) {
        const int mstat = k % 3 == 0 ? 2 : 1;
        const int age = 25 + k % 50;
        const int n = std::snprintf(row, sizeof row, "%d,1989,%d,%d,%d,%d,%d,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,0\r\n",
                                    k + 1, mstat, age, mstat == 2 ? age : 0, k % 4, 1 + k % 17,
                                    3000 + 41.5 * (k % 2000), mstat == 2 ? 7 * (k % 5000) : 0, k % 7 == 0 ? 800 : 0,
                                    13 * (k % 300), k % 11 == 0 ? 2500 : 0, age > 64 ? 9000 : 0, age > 64 ? 7000 : 0,
                                    900 + k % 2000, k % 5 == 0 ? 6000 : 0, k % 4 == 1 ? 1500 : 0);
        csv.append(row, static_cast<std::size_t>(n));
    }
    return csv;
}

constexpr int Records = 20'000;

void TaxsimInProcess(benchmark::State& bench) {
    const std::string csv = RecordsCsv(Records);
    const ProgramState& loaded = testing::LoadedProgram();
    std::size_t written = 0;
    for (auto _ : bench) {
        std::size_t at = 0;
        CsvReader reader([&](char* buffer, std::size_t room) {
            const std::size_t n = std::min(room, csv.size() - at);
            std::memcpy(buffer, csv.data() + at, n);
            at += n;
            return n;
        });
        const TaxsimRun run{.taxTables = loaded.tables.taxTables,
                            .worksheets = WorksheetTables1989,
                            .write = [&](std::string_view bytes) { written += bytes.size(); },
                            .report = [](std::string_view) {},
                            .explain = TaxsimExplain::None,
                            .writeExplanation = [](std::string_view) {}};
        benchmark::DoNotOptimize(RunTaxsim(reader, run));
    }
    bench.SetItemsProcessed(bench.iterations() * Records);
    bench.counters["output_bytes_per_record"] =
        static_cast<double>(written) / static_cast<double>(bench.iterations() * Records);
}
BENCHMARK(TaxsimInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tax1989
