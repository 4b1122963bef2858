// Speed of number text and templates, and of drawing a form page into the console's page model.
#include <benchmark/benchmark.h>

#include "ui/Console.h"
#include "model/NumberText.h"
#include "model/Templates.h"
#include "ui/ItemWriter.h"

namespace tax1989 {
namespace {

void PlainNumberTextOfAnAmount(benchmark::State& state) {
    double amount = 1234.56;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(PlainNumberText(amount));
    }
}
BENCHMARK(PlainNumberTextOfAnAmount);

// A value whose exact expansion ends at the 17th digit takes the long path.
void PlainNumberTextOfAnExactTie(benchmark::State& state) {
    double tie = 1000000000000000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tie);
        benchmark::DoNotOptimize(PlainNumberText(tie));
    }
}
BENCHMARK(PlainNumberTextOfAnExactTie);

void FormLineTemplate(benchmark::State& state) {
    double amount = 98765.43;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(
            FormatTemplate("\\  \\ \\                 \\ ######.##", {"  7", "WAGES, SALARIES, TIPS", amount}));
    }
}
BENCHMARK(FormLineTemplate);

class NullTerminal : public Terminal {
public:
    void present(const Frame& frame) override { benchmark::DoNotOptimize(frame.page); }
    KeyText readKey() override { return OrdinaryKey('\r'); }
};

// A page as the form editor draws it: a title and 22 form lines, presented once.
void DrawFormPage(benchmark::State& state) {
    NullTerminal terminal;
    Console console(terminal);
    console.setColours(ColourSet.NormalText);
    for (auto _ : state) {
        console.clearScreen();
        console.writeText("FORM 1040", true);
        for (int line = 0; line < 22; ++line)
            console.writeFormatted("\\  \\ \\                 \\ ######.##",
                                   {"  7", "WAGES, SALARIES, TIPS", 1000.25 * line}, true);
        console.present();
    }
}
BENCHMARK(DrawFormPage);

}  // namespace
}  // namespace tax1989
