// Speed of the printouts: a whole printed return and the variable list, into memory and through the printer file.
#include <benchmark/benchmark.h>

#include <string>

#include "system/LinePrinterFile.h"
#include "files/PrintedReturn.h"
#include "files/VariableList.h"
#include "support/TestProgram.h"
#include "ui/Program.h"
#include "support/ScriptedTerminal.h"

namespace tax1989 {
namespace {

// Keeps only the count, so the printout itself is what is measured.
class CountingPrinter : public PrinterDevice {
public:
    void open() override {}
    void write(std::string_view bytes) override { count += bytes.size(); }
    void close() override {}
    std::size_t count = 0;
};

// A program state with the catalogue loaded and every amount non-zero.
struct PrintingState {
    ScriptedTerminal terminal;
    testing::FixedClock clock;
    Platform platform;
    ProgramState state{platform};

    explicit PrintingState(PrinterDevice& printer) : platform{terminal, printer, clock} {
        for (int line = 0; line <= state.tables.catalogue.lineCount; ++line)
            state.taxReturn.values[static_cast<std::size_t>(line)] = 1000.25 * line;
        state.taxReturn.currentFileName = "SMITH.TAX";
    }
};

void PrintReturnIntoMemory(benchmark::State& run) {
    CountingPrinter printer;
    PrintingState printing(printer);
    for (auto _ : run) testing::PrintReturnOf(printing.state);
    run.SetBytesProcessed(static_cast<std::int64_t>(printer.count));
}
BENCHMARK(PrintReturnIntoMemory);

void PrintVariableListIntoMemory(benchmark::State& run) {
    CountingPrinter printer;
    PrintingState printing(printer);
    for (auto _ : run) testing::PrintVariableListOf(printing.state);
    run.SetBytesProcessed(static_cast<std::int64_t>(printer.count));
}
BENCHMARK(PrintVariableListIntoMemory);

// One write per line through the real printer file, here onto /dev/null.
void PrintReturnThroughPrinterFile(benchmark::State& run) {
    LinePrinterFile printer("/dev/null");
    PrintingState printing(printer);
    for (auto _ : run) testing::PrintReturnOf(printing.state);
}
BENCHMARK(PrintReturnThroughPrinterFile);

}  // namespace
}  // namespace tax1989
