// The decimal reader against std::from_chars alone on the same texts: the
// grammar scan around the conversion should cost next to nothing.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "model/DecimalReader.h"

namespace {

// Amounts as typed and as return files hold them: whole dollars, cents,
// negative, long fractions and exponent forms, all texts std::from_chars reads too.
std::vector<std::string> AmountTexts() {
    std::mt19937_64 random(1989);
    std::vector<std::string> texts;
    for (int k = 0; k < 4096; ++k) {
        const auto whole = static_cast<long long>(random() % 10'000'000);
        switch (k % 6) {
        case 0: texts.push_back(std::to_string(whole)); break;
        case 1: texts.push_back(std::to_string(whole) + "." + std::to_string(10 + random() % 90)); break;
        case 2: texts.push_back("-" + std::to_string(whole % 100'000) + ".5"); break;
        case 3: texts.push_back("0." + std::to_string(1'000'000'000'000'000 + random() % 1'000'000'000'000'000)); break;
        case 4: texts.push_back(std::to_string(1 + whole % 9) + ".25E+" + std::to_string(random() % 300)); break;
        default: texts.push_back(std::to_string(whole) + "e-" + std::to_string(random() % 20)); break;
        }
    }
    return texts;
}

void DecimalReaderOnAmounts(benchmark::State& state) {
    const std::vector<std::string> texts = AmountTexts();
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(tax1989::ReadDecimalNumber(text));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}
BENCHMARK(DecimalReaderOnAmounts);

void FromCharsAloneOnAmounts(benchmark::State& state) {
    const std::vector<std::string> texts = AmountTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(texts.size()));
}
BENCHMARK(FromCharsAloneOnAmounts);

}  // namespace
