// taxsim over many records, in process: idtl 0 with the marginal rates, as a researcher's file runs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/Taxsim.h"
#include "support/TestProgram.h"
#include "support/CsvInput.h"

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
        CsvReader reader = testing::ReaderOf(csv);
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

// tax1989 taxsim over 1,000,000 records from a file, standard output to
// /dev/null: the whole run on one core, and the peak resident memory.
void RealBinaryTaxsimOfAMillionRecords(benchmark::State& bench) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tax1989-taxsim-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        bench.SkipWithError("no temporary directory");
        return;
    }
    const fs::path directory = pattern;
    const std::string input = (directory / "people.csv").string();
    std::ofstream(input, std::ios::binary) << RecordsCsv(1'000'000);
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "tax1989").string();
    const bool timed = fs::exists("/usr/bin/time");
    const std::string peakFile = (directory / "peak").string();
    long peakKiB = 0;
    for (auto _ : bench) {
        std::vector<std::string> words;
        if (timed) words = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
        for (const std::string& word : {program, std::string("taxsim"), input}) words.push_back(word);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        int status = -1;
        if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) bench.SkipWithError("taxsim failed");
        long kib = 0;
        if (timed) std::ifstream(peakFile) >> kib;
        peakKiB = std::max(peakKiB, kib);
    }
    std::error_code ignored;
    fs::remove_all(directory, ignored);
    bench.SetItemsProcessed(bench.iterations() * 1'000'000);
    if (timed) bench.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(RealBinaryTaxsimOfAMillionRecords)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tax1989
