// Generated returns for the tests that hold over many returns: random input lines and junk in the computed ones.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <random>

#include "model/LineCatalogue.h"
#include "model/LineNames.h"

namespace tax1989::testing {

// A generated return: every input line random, some left 0, the special
// lines drawn from their interesting values, and every computed line filled
// with what a loaded file might have held.
inline LineValues GeneratedReturn(std::mt19937& random) {
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<int> cents(-20'000'000, 30'000'000);
    auto pick = [&](std::initializer_list<double> choices) {
        std::uniform_int_distribution<std::size_t> which(0, choices.size() - 1);
        return *(choices.begin() + which(random));
    };
    LineValues values{};
    for (int line = 0; line < Catalogue.lineCount; ++line)
        if (Catalogue[line].computed != 0 || coin(random) == 0) values[line] = cents(random) / 100.0;
    values[OffPage::AgeCount] = pick({-1, 0, 1, 2, 3});
    values[Form1040::FilingStatusCode] = pick({-1, 0, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.6, 5, 5.4, 6});
    values[Form1040::ExemptionCount] = pick({-1, 0, 1, 2, 4, 20, 25});
    values[Form1040::Line33A] = pick({-1, -0.6, 0, 1, 2, 2.5, 3, 3.5, 4, 4.4, 5});
    values[Form1040::Line66] = pick({0, 0, 500, 1e6});
    return values;
}

}  // namespace tax1989::testing
