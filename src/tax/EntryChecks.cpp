// Finding the entries that the recalculation corrects or uses otherwise than typed.
#include "tax/EntryChecks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/EntryLimits.h"
#include "model/LineNames.h"
#include "model/NumberText.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {

namespace {

// The number as the screen writes it, without the sign position.
std::string Shown(double value) {
    std::string text = PlainNumberText(value);
    if (text.starts_with(' ')) text.erase(0, 1);
    return text;
}

bool IsWhole(double value) { return std::floor(value) == value; }

// "7 is not 1 to 5; worked as 2": the bounds are those the recalculation
// applies.
std::string OutOf(double value, double lowest, double highest, double worked) {
    return Shown(value) + " is not " + Shown(lowest) + " to " + Shown(highest) + "; worked as " + Shown(worked);
}

std::string NotWhole(double value, std::string_view worked) {
    return Shown(value) + " is not a whole number; worked as " + std::string(worked);
}

// The standard deduction and the tax each round the status ties to even (the
// deduction's column from status - 1, a widow(er) taking status 2's).
std::optional<std::string> FilingStatusProblem(double status) {
    using namespace EntryLimits;
    if (status < LowestFilingStatus || status > HighestFilingStatus)
        return OutOf(status, LowestFilingStatus, HighestFilingStatus, DefaultFilingStatus);
    if (IsWhole(status)) return std::nullopt;
    const double deduction = StandardDeductionStatus(status);
    const double tax = RoundToEven(status);
    if (deduction == tax) return NotWhole(status, Shown(tax));
    return NotWhole(status, Shown(deduction) + " for the deduction and " + Shown(tax) + " for the tax");
}

std::optional<std::string> ExemptionsProblem(double count) {
    using namespace EntryLimits;
    if (count > MaxExemptions) return OutOf(count, MinExemptions, MaxExemptions, MaxExemptions);
    if (count < MinExemptions) return OutOf(count, MinExemptions, MaxExemptions, count);
    if (!IsWhole(count)) return NotWhole(count, Shown(count));
    return std::nullopt;
}

std::optional<std::string> AgeCountProblem(double count) {
    using namespace EntryLimits;
    if (count < MinAgeCount || count > MaxAgeCount) return OutOf(count, MinAgeCount, MaxAgeCount, 0);
    return std::nullopt;
}

// Above 4 the count is set to 0; below 0 it takes the no-box amount.
std::optional<std::string> BoxCountProblem(double count) {
    using namespace EntryLimits;
    if (count > MaxBoxCount || count < MinBoxCount) return OutOf(count, MinBoxCount, MaxBoxCount, 0);
    if (!IsWhole(count)) return NotWhole(count, Shown(RoundToEven(count)));
    return std::nullopt;
}

// Line 66 is applied only to an overpayment, and only when above 0. The
// overpayment is asked for only then: it takes the recalculated return.
template <typename Overpaid>
std::optional<std::string> AppliedToNextYearProblem(const LineValues& values, const Overpaid& overpaid) {
    const double applied = values[Form1040::Line66];
    if (applied == 0) return std::nullopt;
    if (applied < 0) return Shown(applied) + " is below 0; worked as 0";
    if (overpaid() == 0) return Shown(applied) + " with no overpayment on line 64; worked as 0";
    return std::nullopt;
}

// Typed amounts up to 10^300 cannot carry any line past the largest double:
// the recalculation adds at most a few hundred lines and multiplies by
// nothing above 2,000 (per exemption).
constexpr double SafeMagnitude = 1e300;

// The largest typed amount beyond SafeMagnitude, when the lines worked from
// the return (`worked()`, the recalculated return) are not all finite.
template <typename Worked>
std::optional<EntryProblem> TooLargeProblem(const LineValues& values, const Worked& worked) {
    // A first look at the high half of each double (sign, exponent and the
    // leading bits), which orders magnitudes alike: integers the compiler
    // can compare many at a time. An amount a little below SafeMagnitude may
    // pass on to the full look below; none above it is missed.
    constexpr std::uint32_t MagnitudeBits = 0x7fff'ffff;
    constexpr auto SafeHigh = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(SafeMagnitude) >> 32);
    std::uint32_t beyond = 0;
    for (double value : values)
        beyond |= static_cast<std::uint32_t>(
            ((static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32) & MagnitudeBits) >= SafeHigh));
    if (beyond == 0) return std::nullopt;
    int largest = -1;
    for (int line = 0; line < Catalogue.lineCount; ++line) {
        const double magnitude = std::fabs(values[line]);
        if (magnitude > SafeMagnitude && Catalogue[line].computed == 0 &&
            (largest < 0 || magnitude > std::fabs(values[largest])))
            largest = line;
    }
    if (largest < 0) return std::nullopt;
    const LineValues& lines = worked();
    if (std::all_of(lines.begin(), lines.end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
    return EntryProblem{
        .index = largest,
        .what = Shown(values[largest]) + " is too large; lines worked from it are beyond the largest amount"};
}

// `worked()` gives the recalculated return; it is asked for only when a check
// needs it.
template <typename Worked>
std::optional<EntryProblem> FirstProblem(const LineValues& values, const Worked& worked) {
    if (std::all_of(values.begin() + OffPage::AgeCount + 1, values.end(), [](double v) { return v == 0; }))
        return std::nullopt;
    const std::pair<int, std::optional<std::string>> checks[] = {
        {OffPage::AgeCount, AgeCountProblem(values[OffPage::AgeCount])},
        {Form1040::FilingStatusCode, FilingStatusProblem(values[Form1040::FilingStatusCode])},
        {Form1040::ExemptionCount, ExemptionsProblem(values[Form1040::ExemptionCount])},
        {Form1040::Line33A, BoxCountProblem(values[Form1040::Line33A])},
    };
    for (const auto& [index, problem] : checks)
        if (problem) return EntryProblem{.index = index, .what = *problem};
    if (auto problem = AppliedToNextYearProblem(values, [&] { return worked()[Form1040::Line64]; }))
        return EntryProblem{.index = Form1040::Line66, .what = *problem};
    return TooLargeProblem(values, worked);
}

}  // namespace

std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const TaxTables& tables) {
    std::optional<LineValues> worked;
    return FirstProblem(values, [&]() -> const LineValues& {
        if (!worked) {
            worked = values;
            RecalculateReturn(*worked, tables);
        }
        return *worked;
    });
}

std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const LineValues& worked) {
    return FirstProblem(values, [&]() -> const LineValues& { return worked; });
}

std::string EntryName(int index) {
    const LineEntry& entry = Catalogue[index];
    std::string_view number = entry.numberText;
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return std::string(number) + " " + std::string(entry.label);
}

bool ReturnsDiffer(const LineValues& now, const LineValues& kept, const TaxTables& tables) {
    if (now == kept) return false;
    // The recalculation changes the computed lines of a return just loaded
    // (and of the empty one) without anything new in it.
    LineValues workedNow = now;
    LineValues workedKept = kept;
    RecalculateReturn(workedNow, tables);
    RecalculateReturn(workedKept, tables);
    return workedNow != workedKept;
}

}  // namespace tax1989
