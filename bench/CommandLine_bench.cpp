// The batch commands of the real binary: print over many saved returns, as text and as PDF, and show --csv of one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <string>
#include <vector>

#include "files/ReturnFile.h"
#include "model/LineCatalogue.h"
#include "pdf/PdfDocument.h"
#include "pdf/PrinterPages.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;

fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tax1989"; }

// A directory of saved returns, each a single filer with wages, interest,
// a business and withholding that differ from file to file.
class SavedReturns {
public:
    explicit SavedReturns(int count) {
        std::string pattern = (fs::temp_directory_path() / "tax1989-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        directory_ = pattern;
        for (int k = 0; k < count; ++k) {
            LineValues values{};
            values[1] = 1;
            values[2] = 1;
            values[3] = 15000 + 37.25 * k;  // wages
            values[107] = 12.5 * (k % 40);  // Schedule B line 2, interest
            values[120] = 4000 + 11 * k;  // Schedule C line 1, receipts
            values[57] = 1800 + k;  // withheld
            const std::string name = "RETURN" + std::to_string(k) + ".TAX";
            std::ofstream(directory_ / name, std::ios::binary) << ReturnFileText(values);
            names_.push_back(name);
        }
    }
    ~SavedReturns() {
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }
    SavedReturns(const SavedReturns&) = delete;
    SavedReturns& operator=(const SavedReturns&) = delete;

    // Runs the program in the directory with the arguments, its standard
    // output to a file there; the exit status, or -1.
    int run(const std::vector<std::string>& arguments) const {
        const std::string program = ProgramBinary().string();
        const std::string output = (directory_ / "output").string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = -1;
        int status = -1;
        if (::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
            ::waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The instructions the program carries out for the arguments, counted
    // by valgrind's callgrind; -1 without valgrind.
    long long instructions(const std::vector<std::string>& arguments) const {
        if (!fs::exists("/usr/bin/valgrind")) return -1;
        const std::string counts = (directory_ / "callgrind.out").string();
        std::vector<std::string> words{"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts,
                                       ProgramBinary().string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string output = (directory_ / "output").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        int status = -1;
        if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
        std::ifstream in(counts);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("summary: ")) return std::stoll(line.substr(9));
        return -1;
    }
    std::uintmax_t outputBytes() const { return fs::file_size(directory_ / "output"); }
    std::string output() const {
        std::ifstream in(directory_ / "output", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    fs::path directory_;
    std::vector<std::string> names_;
};

// tax1989 print over 1,000 saved returns into one file: each loaded,
// recalculated and printed, 9,000 pages.
void RealBinaryPrintOfAThousandReturns(benchmark::State& bench) {
    SavedReturns returns(1000);
    std::vector<std::string> arguments{"print"};
    arguments.insert(arguments.end(), returns.names().begin(), returns.names().end());
    for (auto _ : bench)
        if (returns.run(arguments) != 0) bench.SkipWithError("print failed");
    bench.counters["output_bytes"] = static_cast<double>(returns.outputBytes());
}
BENCHMARK(RealBinaryPrintOfAThousandReturns)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr double PagesOfAThousandReturns = 9000;

// The same as one PDF document: per_page is the time of a page.
void RealBinaryPdfOfAThousandReturns(benchmark::State& bench) {
    SavedReturns returns(1000);
    std::vector<std::string> arguments{"print", "--pdf"};
    arguments.insert(arguments.end(), returns.names().begin(), returns.names().end());
    for (auto _ : bench)
        if (returns.run(arguments) != 0) bench.SkipWithError("print --pdf failed");
    bench.counters["output_bytes"] = static_cast<double>(returns.outputBytes());
    bench.counters["bytes_per_page"] = static_cast<double>(returns.outputBytes()) / PagesOfAThousandReturns;
    bench.counters["per_page"] = benchmark::Counter(
        PagesOfAThousandReturns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(RealBinaryPdfOfAThousandReturns)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PDF alone, in the process: the sheets of 1,000 printouts laid out and
// drawn, the document counted and dropped.
void PdfOfAThousandPrintouts(benchmark::State& bench) {
    SavedReturns returns(1);
    if (returns.run({"print", returns.names().front()}) != 0) bench.SkipWithError("print failed");
    const std::string printout = returns.output();
    std::size_t bytes = 0;
    for (auto _ : bench) {
        PdfDocument document([&](std::string_view piece) {
            bytes += piece.size();
            return true;
        });
        for (int k = 0; k < 1000; ++k)
            for (const PrinterPage& page : PrintoutPages(Cp437View::Bytes(printout), returns.names().front()))
                document.addPage(page);
        document.finish({.title = "bench", .creator = "bench"});
    }
    bench.counters["per_page"] = benchmark::Counter(
        PagesOfAThousandReturns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(PdfOfAThousandPrintouts)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// tax1989 show --csv of one saved return: the whole run of the program.
void RealBinaryShowCsv(benchmark::State& bench) {
    SavedReturns returns(1);
    for (auto _ : bench)
        if (returns.run({"show", returns.names().front(), "--csv"}) != 0) bench.SkipWithError("show failed");
    bench.counters["output_bytes"] = static_cast<double>(returns.outputBytes());
}
BENCHMARK(RealBinaryShowCsv)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The instructions tax1989 print spends on each return: print of eleven
// saved returns against print of one, counted by callgrind on the real
// binary, so start-up and the tables are left out.
void RealBinaryPrintInstructionsPerReturn(benchmark::State& bench) {
    SavedReturns returns(11);
    std::vector<std::string> eleven{"print"};
    eleven.insert(eleven.end(), returns.names().begin(), returns.names().end());
    long long perReturn = -1;
    for (auto _ : bench) {
        const long long one = returns.instructions({"print", returns.names().front()});
        const long long all = returns.instructions(eleven);
        if (one < 0 || all < 0) {
            bench.SkipWithError("valgrind is not installed or the run failed");
            return;
        }
        perReturn = (all - one) / 10;
    }
    bench.counters["instructions_per_return"] = static_cast<double>(perReturn);
}
BENCHMARK(RealBinaryPrintInstructionsPerReturn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tax1989
