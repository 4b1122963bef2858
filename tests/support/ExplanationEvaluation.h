// The explanations' operations given their meaning a second time, to work each explanation again from its operands.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/NumberText.h"
#include "tax/RecalculateReturn.h"

namespace tax1989::testing {

// What each operation named in an explanation means, as a reader of the text
// or the JSON would work it: from the words, not from the recalculation's
// code. Conditions give 1 when they hold, else 0. The exact self-employment
// rate alone is the recalculation's own function: its exact product is no
// floating-point operation to restate.
inline double ApplyOperation(std::string_view operation, const std::vector<double>& a) {
    const auto at = [&](std::size_t k) {
        if (k >= a.size()) throw std::invalid_argument(std::string(operation) + ": too few operands");
        return a[k];
    };
    const auto truth = [](bool holds) { return holds ? 1.0 : 0.0; };
    if (operation == "sum") {
        double total = 0;
        for (const double x : a) total += x;
        return total;
    }
    if (operation == "plus") return at(0) + at(1);
    if (operation == "minus") return at(0) - at(1);
    if (operation == "times") return at(0) * at(1);
    if (operation == "negate") return -at(0);
    if (operation == "larger_of") return at(1) > at(0) ? at(1) : at(0);
    if (operation == "smaller_of") return at(1) < at(0) ? at(1) : at(0);
    if (operation == "choice") return at(0) != 0 ? at(1) : at(2);
    if (operation == "less") return truth(at(0) < at(1));
    if (operation == "at_most") return truth(at(0) <= at(1));
    if (operation == "at_least") return truth(at(0) >= at(1));
    if (operation == "greater") return truth(at(0) > at(1));
    if (operation == "equal") return truth(at(0) == at(1));
    if (operation == "both") return truth(at(0) != 0 && at(1) != 0);
    if (operation == "not") return truth(at(0) == 0);
    if (operation == "row_middle") return std::floor(at(0) / at(1)) * at(1) + at(1) / 2;
    if (operation == "nearest_dollar") return std::floor(at(0) + 0.5);
    if (operation == "shown_cents") {
        const std::optional<std::int64_t> cents = ShownCents(at(0));
        return cents ? CentsAmount(*cents) : at(0);
    }
    if (operation == "rate_exact" || operation == "rate_exact_to_cent") {
        const ExactRate rate{.numerator = static_cast<std::int64_t>(at(1)),
                             .denominator = static_cast<std::int64_t>(at(2))};
        const SelfEmploymentTax tax = SelfEmploymentTaxOf(at(0), rate);
        return operation == "rate_exact" ? tax.line9 : tax.line48;
    }
    if (operation == "rule" || operation == "line" || operation == "figure") return at(0);
    throw std::invalid_argument("no such operation: " + std::string(operation));
}

// Bit for bit, except that any NaN equals any NaN.
inline bool SameBits(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace tax1989::testing
