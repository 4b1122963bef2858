// Finding the entries that the recalculation corrects or uses otherwise than typed.
#include "tax/EntryChecks.h"

#include <algorithm>
#include <cmath>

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

std::string OutOf(double value, std::string_view range, double worked) {
    return Shown(value) + " is not " + std::string(range) + "; worked as " + Shown(worked);
}

std::string NotWhole(double value, std::string_view worked) {
    return Shown(value) + " is not a whole number; worked as " + std::string(worked);
}

// The standard deduction and the tax each round the status ties to even (the
// deduction's column from status - 1, a widow(er) taking status 2's).
std::optional<std::string> FilingStatusProblem(double status) {
    using namespace EntryLimits;
    if (status < LowestFilingStatus || status > HighestFilingStatus)
        return OutOf(status, "1 to 5", DefaultFilingStatus);
    if (IsWhole(status)) return std::nullopt;
    const double deduction = StandardDeductionStatus(status);
    const double tax = RoundToEven(status);
    if (deduction == tax) return NotWhole(status, Shown(tax));
    return NotWhole(status, Shown(deduction) + " for the deduction and " + Shown(tax) + " for the tax");
}

std::optional<std::string> ExemptionsProblem(double count) {
    if (count > EntryLimits::MaxExemptions) return OutOf(count, "0 to 20", EntryLimits::MaxExemptions);
    if (count < 0) return OutOf(count, "0 to 20", count);
    if (!IsWhole(count)) return NotWhole(count, Shown(count));
    return std::nullopt;
}

std::optional<std::string> AgeCountProblem(double count) {
    if (count < 0 || count > EntryLimits::MaxAgeCount) return OutOf(count, "0 to 2", 0);
    return std::nullopt;
}

// Above 4 the count is set to 0; below 0 it takes the no-box amount.
std::optional<std::string> BoxCountProblem(double count) {
    if (count > EntryLimits::MaxBoxCount || count < 0) return OutOf(count, "0 to 4", 0);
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

template <typename Overpaid>
std::optional<EntryProblem> FirstProblem(const LineValues& values, const Overpaid& overpaid) {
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
    if (auto problem = AppliedToNextYearProblem(values, overpaid))
        return EntryProblem{.index = Form1040::Line66, .what = *problem};
    return std::nullopt;
}

}  // namespace

std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const TaxTables& tables) {
    return FirstProblem(values, [&] {
        LineValues worked = values;
        RecalculateReturn(worked, tables);
        return worked[Form1040::Line64];
    });
}

std::optional<EntryProblem> FirstEntryProblem(const LineValues& values, const LineValues& worked) {
    return FirstProblem(values, [&] { return worked[Form1040::Line64]; });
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
