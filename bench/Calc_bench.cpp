// calc over many returns: in-process against the floor of reading and writing the same CSV, and the real binary.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/Calc.h"
#include "support/TestProgram.h"
#include "tax/RecalculateReturn.h"
#include "support/CsvInput.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;

// Returns of ten typed lines each: filing status, exemptions, wages,
// interest, a business, withholding, medical and tax expenses, refunds.
std::string ReturnsCsv(int count) {
    std::string csv = "f1040_1_5,f1040_6a_e,f1040_7,sch_b_2,sch_c_1,sch_c_8,f1040_56,sch_a_1a,sch_a_5,f1040_10\r\n";
    char row[160];
    for (int k = 0; k < count; ++k) {
        // Each column varies with its own modulus, so the text depends on count alone and both
        // in-process benchmarks read identical rows. Row k = 0 is
        // 1,1,15000.00,0.00,4000,300,1800,0,0,0. The longest row stays far below the 160 bytes of
        // the buffer, so n is the length really written and append takes no stray bytes.
        const int n = std::snprintf(row, sizeof row, "%d,%d,%.2f,%.2f,%d,%d,%d,%d,%d,%d\r\n", 1 + k % 5, 1 + k % 4,
                                    15000 + 37.25 * (k % 3000), 12.5 * (k % 40), 4000 + 11 * (k % 900), 300 + k % 700,
                                    1800 + k % 1000, k % 5000, k % 3000, k % 200);
        csv.append(row, static_cast<std::size_t>(n));
    }
    return csv;
}

// Shared by both in-process benchmarks, so their times and their bytes per return can be set side
// by side.
constexpr int InProcessReturns = 20'000;

// calc itself: each row read, recalculated and written (into memory), its
// amounts in the given form.
void CalcOfReturns(benchmark::State& bench, AmountForm amounts) {
    const std::string csv = ReturnsCsv(InProcessReturns);
    const ProgramState& loaded = testing::LoadedProgram();
    std::size_t written = 0;
    for (auto _ : bench) {
        CsvReader reader = testing::ReaderOf(csv);
        const CalcRun run{.catalogue = loaded.tables.catalogue,
                          .taxTables = loaded.tables.taxTables,
                          .lines = {},
                          .write = [&](std::string_view bytes) { written += bytes.size(); },
                          .report = [](std::string_view) {},
                          .amounts = amounts};
        benchmark::DoNotOptimize(RunCalc(reader, run));
    }
    bench.SetItemsProcessed(bench.iterations() * InProcessReturns);
    bench.counters["output_bytes_per_return"] =
        static_cast<double>(written) / static_cast<double>(bench.iterations() * InProcessReturns);
}

void CalcInProcess(benchmark::State& bench) { CalcOfReturns(bench, AmountForm::Shortest); }
BENCHMARK(CalcInProcess)->Unit(benchmark::kMillisecond);

// The same with --cents: every amount at the cents the form shows.
void CalcAtTheCentsInProcess(benchmark::State& bench) { CalcOfReturns(bench, AmountForm::Cents); }
BENCHMARK(CalcAtTheCentsInProcess)->Unit(benchmark::kMillisecond);

// The floor: the same rows read and the same CSV written, the results
// worked out beforehand, so all that is left out is the recalculation.
void CalcFloorInProcess(benchmark::State& bench) {
    const std::string csv = ReturnsCsv(InProcessReturns);
    const ProgramState& loaded = testing::LoadedProgram();
    const std::vector<int> lines = ComputedLines(loaded.tables.catalogue);
    std::vector<double> results;
    {
        CsvReader reader = testing::ReaderOf(csv);
        CsvRecord record;
        reader.next(record);
        const CalcHeader header = ReadCalcHeader(record.cells);
        LineValues values;
        while (reader.next(record)) {
            std::fill(values.begin(), values.end(), 0.0);
            std::string_view id;
            ReadCalcRow(header.columns, record.cells, values, id);
            RecalculateReturn(values, loaded.tables.taxTables);
            for (const int line : lines) results.push_back(values[static_cast<std::size_t>(line)]);
        }
    }
    std::size_t written = 0;
    for (auto _ : bench) {
        CsvReader reader = testing::ReaderOf(csv);
        CsvRecord record;
        reader.next(record);
        const CalcHeader header = ReadCalcHeader(record.cells);
        std::string out;
        out.reserve(320 * 1024);
        const CalcOutput output{.lines = lines};
        AppendCalcHeader(out, output);
        LineValues values;
        const double* result = results.data();
        while (reader.next(record)) {
            std::fill(values.begin(), values.end(), 0.0);
            std::string_view id;
            benchmark::DoNotOptimize(ReadCalcRow(header.columns, record.cells, values, id));
            for (const int line : lines) values[static_cast<std::size_t>(line)] = *result++;
            AppendCalcRow(out, output, {}, values);
            if (out.size() >= 256 * 1024) {
                written += out.size();
                out.clear();
            }
        }
        written += out.size();
    }
    bench.SetItemsProcessed(bench.iterations() * InProcessReturns);
    bench.counters["output_bytes_per_return"] =
        static_cast<double>(written) / static_cast<double>(bench.iterations() * InProcessReturns);
}
BENCHMARK(CalcFloorInProcess)->Unit(benchmark::kMillisecond);

// tax1989 calc over 1,000,000 returns from a file, standard output to
// /dev/null: the whole run, and the peak resident memory of the process.
// A temporary directory that goes with its files at the end of the benchmark.
struct BenchDirectory {
    BenchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "tax1989-calc-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchDirectory() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    fs::path path;
};

// The real binary run on its own with the arguments, standard output to
// `output`: false when it fails. The peak resident memory as /usr/bin/time
// reports it goes to peakKiB (the child's own, which a child spawned from
// this large process would not give), 0 without /usr/bin/time.
bool RunRealBinary(const std::vector<std::string>& arguments, const std::string& output, const fs::path& directory,
                   long& peakKiB) {
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "tax1989").string();
    const bool timed = fs::exists("/usr/bin/time");
    const std::string peakFile = (directory / "peak").string();
    std::vector<std::string> words;
    if (timed) words = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    int status = -1;
    if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    peakKiB = 0;
    if (timed) std::ifstream(peakFile) >> peakKiB;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RealBinaryCalcOfAMillionReturns(benchmark::State& bench) {
    const BenchDirectory directory;
    if (directory.path.empty()) {
        bench.SkipWithError("no temporary directory");
        return;
    }
    const std::string input = (directory.path / "returns.csv").string();
    std::ofstream(input, std::ios::binary) << ReturnsCsv(1'000'000);
    long peakKiB = 0;
    for (auto _ : bench) {
        long kib = 0;
        if (!RunRealBinary({"calc", input}, "/dev/null", directory.path, kib)) bench.SkipWithError("calc failed");
        peakKiB = std::max(peakKiB, kib);
    }
    bench.SetItemsProcessed(bench.iterations() * 1'000'000);
    if (peakKiB > 0) bench.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(RealBinaryCalcOfAMillionReturns)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// calc --jobs N over 2,000,000 returns, every computed line written to a
// file (about 730 MB), the file removed before each run. Argument: N, 0 for
// every core. The time is the wall clock of the whole process.
void RealBinaryCalcJobsToAFile(benchmark::State& bench) {
    const BenchDirectory directory;
    if (directory.path.empty()) {
        bench.SkipWithError("no temporary directory");
        return;
    }
    constexpr int Returns = 2'000'000;
    const std::string input = (directory.path / "returns.csv").string();
    const std::string output = (directory.path / "results.csv").string();
    std::ofstream(input, std::ios::binary) << ReturnsCsv(Returns);
    const std::string jobs = std::to_string(bench.range(0));
    long peakKiB = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        fs::remove(output);
        bench.ResumeTiming();
        long kib = 0;
        if (!RunRealBinary({"calc", input, "--jobs", jobs}, output, directory.path, kib))
            bench.SkipWithError("calc failed");
        peakKiB = std::max(peakKiB, kib);
    }
    bench.SetItemsProcessed(bench.iterations() * Returns);
    if (peakKiB > 0) bench.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(RealBinaryCalcJobsToAFile)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The peak memory of calc over 10,000,000 returns (about 480 MB in, 3.6 GB
// out to /dev/null), on one job and on eight: flat in the number of rows.
void RealBinaryCalcMemoryOfTenMillion(benchmark::State& bench) {
    const BenchDirectory directory;
    if (directory.path.empty()) {
        bench.SkipWithError("no temporary directory");
        return;
    }
    constexpr int Returns = 10'000'000;
    const std::string input = (directory.path / "returns.csv").string();
    {
        std::ofstream file(input, std::ios::binary);
        // Written in parts, so that the benchmark itself stays small.
        for (int part = 0; part < 10; ++part) {
            std::string rows = ReturnsCsv(Returns / 10);
            if (part > 0) rows.erase(0, rows.find('\n') + 1);
            file << rows;
        }
    }
    const std::string jobs = std::to_string(bench.range(0));
    long peakKiB = 0;
    for (auto _ : bench) {
        long kib = 0;
        if (!RunRealBinary({"calc", input, "--jobs", jobs}, "/dev/null", directory.path, kib))
            bench.SkipWithError("calc failed");
        peakKiB = std::max(peakKiB, kib);
    }
    bench.SetItemsProcessed(bench.iterations() * Returns);
    if (peakKiB > 0) bench.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(RealBinaryCalcMemoryOfTenMillion)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tax1989
