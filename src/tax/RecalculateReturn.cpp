// The recalculation of the return: Schedules C, B, D, E, SE, Form 1040 and Schedule A, in the order worked.
#include "tax/RecalculateReturn.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/EntryLimits.h"
#include "model/Invariant.h"
#include "model/LineNames.h"
#include "model/NumberText.h"
#include "tax/Sheets.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {

namespace {

constexpr double MarriedSeparate = static_cast<double>(FilingStatus::MarriedSeparate);
// StandardDeductionTable columns: status - 1, except that Widow shares the
// MarriedJoint column.
constexpr int WidowColumn = 4;
constexpr int MarriedJointColumn = 1;

// Line 9 of the cents line 7 shows (at most 18 digits), exactly: whole
// numbers split so that no product leaves 64 bits. Form 1040 line 48 is the
// same product to the nearest cent, half a cent up.
SelfEmploymentTax TaxOfShownCents(std::uint64_t cents, const ExactRate& rate) {
    SelfEmploymentTax tax;
    const auto numerator = static_cast<std::uint64_t>(rate.numerator);
    const auto denominator = static_cast<std::uint64_t>(rate.denominator);
    // Line 9 in dollars is cents x numerator / perDollar; line 48 in cents
    // is cents x numerator / denominator, half up.
    const std::uint64_t perDollar = static_cast<std::uint64_t>(CentsPerDollar) * denominator;
    std::uint64_t line48Cents = 0;
    // Below 2^42 cents (440 million dollars) the product stays below 2^53
    // for a numerator below 2^11: it and perDollar are exact doubles, so one
    // division rounds line 9.
    constexpr std::uint64_t FewCents = std::uint64_t{1} << 42;
    if (cents < FewCents) {
        const std::uint64_t product = cents * numerator;
        tax.line9 = static_cast<double>(product) / static_cast<double>(perDollar);
        line48Cents = (2 * product + denominator) / (2 * denominator);
    } else {
        const std::uint64_t dollarPart = (cents % perDollar) * numerator;
        tax.line9 =
            NearestDouble((cents / perDollar) * numerator + dollarPart / perDollar, dollarPart % perDollar, perDollar);
        const std::uint64_t centPart = (cents % denominator) * numerator;
        line48Cents = (cents / denominator) * numerator + (2 * centPart + denominator) / (2 * denominator);
    }
    tax.line48 = CentsAmount(static_cast<std::int64_t>(line48Cents));
    return tax;
}

// A line 7 past 10^16, which only wages far below 0 on line 5 allow: line 9
// is the double nearest the exact product of line 7 (mantissa x 2^exponent)
// and the rate, worked without leaving the range of doubles. It is past
// 2^50, where every double is a whole number of quarters, so line 48, line 9
// to the cent, is line 9 itself.
SelfEmploymentTax TaxOfLargeAmount(double line7, const ExactRate& rate) {
    SelfEmploymentTax tax;
    if (!std::isfinite(line7) || line7 <= 0) {
        tax.line9 = line7 * static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator);
        tax.line48 = tax.line9;
        return tax;
    }
    constexpr int MantissaBits = 53;
    int exponent = 0;
    const double fraction = std::frexp(line7, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    const std::uint64_t product = mantissa * static_cast<std::uint64_t>(rate.numerator);
    // The denominator as an odd part times a power of two.
    const auto denominator = static_cast<std::uint64_t>(rate.denominator);
    const int twos = std::countr_zero(denominator);
    const std::uint64_t odd = denominator >> twos;
    tax.line9 = NearestDouble(product / odd, product % odd, odd, exponent - MantissaBits - twos);
    // Only a rate under 1.2% would leave line 9 below 2^50 here.
    constexpr double WholeQuarters = 0x1p50;
    tax.line48 = tax.line9 >= WholeQuarters ? tax.line9 : std::floor(tax.line9 * 100 + 0.5) / 100;
    return tax;
}

// Line 9 is the rate of line 7 as the form shows it; Form 1040 line 48 is
// line 9 to the nearest cent.
SelfEmploymentTax TaxOfLine7(double line7, const ExactRate& rate) {
    // The splits above keep every product within 64 bits for a numerator
    // below 2^11 and a denominator that, times 100, stays below 2^32.
    TAX1989_INVARIANT(rate.numerator > 0 && rate.numerator < (1 << 11) && rate.denominator > 0 &&
                      rate.denominator * CentsPerDollar < (std::int64_t{1} << 32));
    const std::optional<std::int64_t> cents = ShownCents(line7);
    if (cents && *cents >= 0) return TaxOfShownCents(static_cast<std::uint64_t>(*cents), rate);
    return TaxOfLargeAmount(line7, rate);
}

// The lines each path that stops early leaves at the 0 the run started with.
constexpr std::array NetLossLines = {ScheduleDPage2::Line27, ScheduleDPage2::Line28, ScheduleDPage2::Line29,
                                     ScheduleDPage2::Line30, ScheduleDPage2::Line31, ScheduleDPage2::Line32,
                                     ScheduleDPage2::Line33, ScheduleDPage2::Line34};
// Line 4 first: the wage base stops only the lines after it.
constexpr std::array SelfEmploymentLines = {ScheduleSE::Line4, ScheduleSE::Line6, ScheduleSE::Line7, ScheduleSE::Line9,
                                            Form1040::Line48};
constexpr std::array ShortTermCarryoverLines = {ScheduleDPage2::Line25, ScheduleDPage2::Line26, ScheduleDPage2::Line27,
                                                ScheduleDPage2::Line28, ScheduleDPage2::Line29};
constexpr std::array LongTermCarryoverLines = {ScheduleDPage2::Line30, ScheduleDPage2::Line31, ScheduleDPage2::Line32,
                                               ScheduleDPage2::Line33, ScheduleDPage2::Line34, ScheduleDPage2::Line35,
                                               ScheduleDPage2::Line36};
constexpr std::array CarryoverLines = {ScheduleDPage2::Line20, ScheduleDPage2::Line21, ScheduleDPage2::Line22,
                                       ScheduleDPage2::Line23, ScheduleDPage2::Line24, ScheduleDPage2::Line25,
                                       ScheduleDPage2::Line26, ScheduleDPage2::Line27, ScheduleDPage2::Line28,
                                       ScheduleDPage2::Line29, ScheduleDPage2::Line30, ScheduleDPage2::Line31,
                                       ScheduleDPage2::Line32, ScheduleDPage2::Line33, ScheduleDPage2::Line34,
                                       ScheduleDPage2::Line35, ScheduleDPage2::Line36};

// Every step below is written once, for both sheets: the plain one that
// works the amounts, and the recording one that also keeps how each line was
// worked. Each line is written once with its whole formula, from lines that
// hold their last value by then, so that its explanation reads the lines as
// the form shows them.
template <typename Sheet>
using Value = typename Sheet::Value;

template <typename Sheet>
Value<Sheet> AtLeastZero(const Sheet& s, const Value<Sheet>& amount) {
    return LargerOf(amount, s.zero());
}

// Lines that some paths leave unwritten start every run at 0, so nothing an
// earlier run or a loaded file left in them survives.
template <typename Sheet>
void ClearPathDependentLines(const Sheet& s) {
    for (int line : {ScheduleSE::Line4, ScheduleSE::Line6, ScheduleSE::Line7, ScheduleSE::Line9, Form1040::Line48})
        s.clear(line);
    for (int line = ScheduleDPage2::Line20; line <= ScheduleDPage2::Line36; ++line) s.clear(line);
}

// The typed counts and codes out of their bounds, put right before any form
// reads them. (The capital loss below only asks whether the status is 3,
// which no status put right is and no status out of bounds was.)
template <typename Sheet>
void CorrectEntries(const Sheet& s) {
    using namespace Form1040;
    // Statuses between 1 and 5 that are not whole numbers stay as typed.
    const double status = ValueOf(s[FilingStatusCode]);
    if (status < EntryLimits::LowestFilingStatus || status > EntryLimits::HighestFilingStatus)
        s.set(FilingStatusCode, s.rule(s.figure(EntryLimits::DefaultFilingStatus, {}),
                                       [] { return std::string("A STATUS OUTSIDE 1 TO 5 IS WORKED AS 2"); }));
    if (ValueOf(s[ExemptionCount]) > EntryLimits::MaxExemptions)
        s.set(ExemptionCount, s.rule(s.figure(EntryLimits::MaxExemptions, {}),
                                     [] { return std::string("AT MOST 20 EXEMPTIONS ARE WORKED"); }));
    // The age count takes no further part in the computation.
    const double ages = ValueOf(s[OffPage::AgeCount]);
    if (ages < EntryLimits::MinAgeCount || ages > EntryLimits::MaxAgeCount)
        s.set(OffPage::AgeCount,
              s.rule(s.zero(), [] { return std::string("AN AGE COUNT OUTSIDE 0 TO 2 IS WORKED AS 0"); }));
    if (ValueOf(s[Line33A]) > EntryLimits::MaxBoxCount)
        s.set(Line33A, s.rule(s.zero(), [] { return std::string("MORE THAN 4 BOXES ARE WORKED AS NONE"); }));
}

template <typename Sheet>
void WorkScheduleC(const Sheet& s, const TaxTables& tables) {
    using namespace ScheduleC;
    s.set(Line3, s[Line1] - s[Line2]);
    s.set(Line5, s[Line3] - s[Line4]);
    s.set(Line7, s[Line6] + s[Line5]);
    s.set(Line25C, s[Line25B] * s.figure(tables.Parameters.MealsDisallowedRate, tables.Notes.MealsDisallowedRate));
    s.set(Line25D, s[Line25B] - s[Line25C]);
    // Lines 8 to 28 include 25B, 25C and 25D; taking 25B and 25C out again
    // counts the meals at their line 25D amount.
    s.set(Line29, s.sum(Line8, Line28) - s[Line25B] - s[Line25C]);
    s.set(Line30, s[Line7] - s[Line29]);
    s.set(Form1040::Line12, s[Line30]);
}

template <typename Sheet>
void WorkScheduleB(const Sheet& s) {
    using namespace ScheduleB;
    s.set(Line3, s[Line1] + s[Line2]);
    s.set(Line5, s[Line4]);
    s.set(Line8, s[Line6] + s[Line7]);
    s.set(Line9, s[Line5] - s[Line8]);
    s.set(Form1040::Line8A, s[Line3]);
    s.set(Form1040::Line9, s[Line9]);
}

template <typename Sheet>
void WorkScheduleD(const Sheet& s) {
    using namespace ScheduleD;
    s.set(Line2C, s[Line2B] + s[Line2A]);
    // Line 8: lines 2C to 6; lines 1, 2A and 2B are not part of it.
    s.set(Line8, s.sum(Line2C, Line6));
    s.set(Line9C, s[Line9B] + s[Line9A]);
    s.set(Line17, s.sum(Line9C, Line15));
}

// Schedule D page 2 lines 18 and 19, the loss carried to Form 1040 line 13,
// and lines 27 to 34 for a net loss.
template <typename Sheet>
void WorkCapitalLoss(const Sheet& s, const TaxTables& tables) {
    using namespace ScheduleDPage2;
    const TaxParameters& law = tables.Parameters;
    s.set(Line18, s[ScheduleD::Line8] + s[ScheduleD::Line17]);
    const auto netLoss = s[Line18] < s.zero();
    // Line 19: the loss, deducted up to the limit.
    const auto limited = LargerOf(s[Line18], s.figure(law.CapitalLossLimit, tables.Notes.CapitalLossLimit));
    const auto separate = s[Form1040::FilingStatusCode] == s.figure(MarriedSeparate, {});
    s.set(
        Line19,
        Choose(netLoss,
               Choose(separate,
                      LargerOf(limited, s.figure(law.SeparateCapitalLossLimit, tables.Notes.SeparateCapitalLossLimit)),
                      limited),
               s.zero()));
    s.set(Form1040::Line13, Choose(netLoss, s[Line19], s[Line18]));
    if (s.stopsWhen(Not(netLoss), NetLossLines)) return;

    const auto longTermFromD1 = s[ScheduleD::Line9B] > s.zero();
    s.set(Line27, s[Line19]);
    s.set(Line28, Choose(longTermFromD1, s[ScheduleD::Line9B], s.zero()));
    s.set(Line29, s[Line27] + s[Line28]);
    // Lines 21 and 25 are written only by the carryover at the end of the
    // run, so line 30 is their 0 of the run's start either way. Line 31 is
    // worked from what line 29 is here, which the carryover may work again.
    s.set(Line30, s.rule(s.zero(), [] { return std::string("LINES 21 AND 25 ARE NOT YET WORKED"); }));
    s.set(Line31, s[Line19] + Choose(longTermFromD1, s[ScheduleD::Line9B], s.zero()) - s[Line30]);
    s.set(Line32, s[Form1040::Line21B]);
    s.set(Line33, s[OffPage::CarriedToScheduleDPage2Line33]);
    s.set(Line34, s[Form1040::Line12]);
}

template <typename Sheet>
void WorkScheduleE(const Sheet& s) {
    using namespace ScheduleE;
    s.set(Line20, s.sum(Line6, Line19));
    s.set(Line22, s[Line21] + s[Line20]);
    s.set(Line27, s[Line5] - s[Line22] + s[Line4]);
    s.set(Line29, s[Line27] + s[Line28]);
    s.set(Form1040::Line18, s[Line29]);
}

// Worked only from 400 of net earnings and below the wage base; otherwise
// lines 4 to 9 and Form 1040 line 48 keep the 0 the run started with.
template <typename Sheet>
void WorkScheduleSE(const Sheet& s, const TaxTables& tables) {
    using namespace ScheduleSE;
    const TaxParameters& law = tables.Parameters;
    s.set(Line2, s[ScheduleC::Line30]);
    s.set(Line3, s[Line2] + s[Line1]);
    if (s.stopsWhen(s[Line3] < s.figure(law.SeMinimumEarnings, tables.Notes.SeMinimumEarnings), SelfEmploymentLines))
        return;
    s.set(Line4, s.figure(law.SeWageBase, tables.Notes.SeWageBase));
    if (s.stopsWhen(s[Line5] >= s[Line4], std::span(SelfEmploymentLines).subspan(1))) return;
    s.set(Line6, s[Line4] - s[Line5]);
    s.set(Line7, SmallerOf(s[Line3], s[Line6]));
    const SelfEmploymentTax tax = TaxOfLine7(ValueOf(s[Line7]), law.SeTaxRate);
    const auto numerator = s.figure(static_cast<double>(law.SeTaxRate.numerator), tables.Notes.SeTaxRate);
    const auto denominator = s.figure(static_cast<double>(law.SeTaxRate.denominator), {});
    s.set(Line9, s.apply(Operation::RateExact, tax.line9, {s[Line7], numerator, denominator}));
    s.set(Form1040::Line48, s.apply(Operation::RateExactToCent, tax.line48, {s[Line7], numerator, denominator}));
}

template <typename Sheet>
void WorkForm1040Page1(const Sheet& s) {
    using namespace Form1040;
    // Line 23, total income: lines 7 to 22 except 8B, since tax-exempt
    // interest is not income.
    s.set(Line23, s.sum(Line7, Line22, Line8B));
    s.set(Line30, s.sum(Line24, Line29));
    s.set(Line31, s[Line23] - s[Line30]);
    s.set(Line32, s[Line31]);
}

template <typename Sheet>
void WorkScheduleA(const Sheet& s, const TaxTables& tables) {
    using namespace ScheduleA;
    const TaxParameters& law = tables.Parameters;
    // The 7.5% and 2% floors are never below 0, so a negative adjusted
    // gross income adds nothing to the deductions.
    s.set(Line2, s[Line1A] + s[Line1B]);
    s.set(Line3, s.figure(law.MedicalFloorRate, tables.Notes.MedicalFloorRate) * AtLeastZero(s, s[Form1040::Line32]));
    s.set(Line4, AtLeastZero(s, s[Line2] - s[Line3]));
    s.set(Line8, s[Line5] + s[Line6] + s[Line7]);
    s.set(Line12B, s.figure(law.PersonalInterestRate, tables.Notes.PersonalInterestRate) * s[Line12A]);
    s.set(Line13, s[Line12B] + s[Line9A] + s[Line9B] + s[Line10] + s[Line11]);
    s.set(Line17, s[Line14] + s[Line15] + s[Line16]);
    s.set(Line22, s[Line20] + s[Line21]);
    s.set(Line23, AtLeastZero(s, s[Form1040::Line32]) * s.figure(law.MiscFloorRate, tables.Notes.MiscFloorRate));
    s.set(Line24, AtLeastZero(s, s[Line22] - s[Line23]));
    s.set(Line26, s[Line4] + s[Line8] + s[Line13] + s[Line17] + s[Line18] + s[Line19] + s[Line25] + s[Line24]);
}

std::string Boxes(int count) {
    if (count == 0) return "NO BOX";
    return std::to_string(count) + (count == 1 ? " BOX" : " BOXES");
}

// The standard deduction for the status and the line 33A box count, both
// rounded ties to even; a count that rounds below 0 takes the no-box amount.
template <typename Sheet>
Value<Sheet> StandardDeduction(const Sheet& s, double filingStatus, double boxCount, const TaxTables& tables) {
    const int column = static_cast<int>(StandardDeductionStatus(filingStatus)) - 1;
    const double boxes = RoundToEven(boxCount);
    const int count = boxes < 0 ? 0 : static_cast<int>(boxes);
    const auto amount =
        s.figure(tables.StandardDeductionTable[column].byBoxCount[count], tables.Notes.StandardDeduction);
    return s.rule(amount, [&] {
        const auto status = static_cast<std::size_t>(column) + 1;
        return "THE STANDARD DEDUCTION, " + std::string(tables.StatusNames.at(status)) + ", " + Boxes(count) +
               " ON LINE 33A";
    });
}

// Form 1040 page 2 lines 34 to 38, down to the tax.
template <typename Sheet>
void WorkTaxableIncome(const Sheet& s, const TaxTables& tables) {
    using namespace Form1040;
    s.set(Line34, LargerOf(s[ScheduleA::Line26],
                           StandardDeduction(s, ValueOf(s[FilingStatusCode]), ValueOf(s[Line33A]), tables)));
    // Line 37 is taken from line 35 before line 35 itself is floored.
    const auto income = s[Line32] - s[Line34];
    s.set(Line36, s.figure(tables.Parameters.ExemptionAmount, tables.Notes.ExemptionAmount) * s[ExemptionCount]);
    s.set(Line37, AtLeastZero(s, income - s[Line36]));
    s.set(Line35, AtLeastZero(s, income));
    s.set(Line38, AtLeastZero(s, TaxOnIncomeOf(s, s[Line37], ValueOf(s[FilingStatusCode]), s[ExemptionCount], tables)));
}

// Form 1040 page 2 lines 40 to 67: total tax, payments, refund or amount owed.
template <typename Sheet>
void WorkTotalsAndPayments(const Sheet& s) {
    using namespace Form1040;
    s.set(Line40, s[Line38] + s[Line39]);
    s.set(Line46, s[Line41] + s[Line42] + s[Line43] + s[Line44] + s[Line45]);
    // 0 when the credits are more than the tax: they never cancel the other taxes.
    s.set(Line47, AtLeastZero(s, s[Line40] - s[Line46]));
    s.set(Line53, s[Line47] + s[Line48] + s[Line49] + s[Line50] + s[Line51] + s[Line52]);
    s.set(Line55, s[Line53] + s[Line54]);
    s.set(Line63, s[Line61] + s[Line62] + s[Line56] + s[Line57] + s[Line58] + s[Line59] + s[Line60]);
    // Payments equal to the tax leave both the overpayment and the amount owed at 0.
    const auto overpaid = s[Line63] > s[Line55];
    s.set(Line64, Choose(overpaid, s[Line63] - s[Line55], s.zero()));
    s.set(Line67, Choose(overpaid, s.zero(), s[Line55] - s[Line63]));
    // Line 66 keeps what was typed, even more than the overpayment, unless
    // there is none; the refund is what it does not apply to 1990.
    if (ValueOf(s[Line64]) == 0)
        s.set(Line66, s.rule(s.zero(), [] { return std::string("NOTHING TO APPLY WITHOUT AN OVERPAYMENT"); }));
    s.set(Line65,
          Choose(Both(s[Line66] > s.zero(), s[Line64] > s.zero()), AtLeastZero(s, s[Line64] - s[Line66]), s[Line64]));
}

template <typename Sheet>
void WorkScheduleDPage2Lines40To46(const Sheet& s) {
    using namespace ScheduleDPage2;
    s.set(Line40, s[Form1040::Line22]);
    s.set(Line41, s[Form1040::Line15]);
    s.set(Line42, s[Form1040::Line16B]);
    s.set(Line43, s[Form1040::Line21B]);
    // Line 46: lines 41 to 45; line 40 is not part of it.
    s.set(Line46, s.sum(Line41, Line45));
}

// Schedule D page 2 lines 20 to 36, worked only when line 19 cut the loss:
// the short-term part of the loss first, then the long-term part with what
// the short-term part left of the deduction.
template <typename Sheet>
void WorkCapitalLossCarryover(const Sheet& s) {
    using namespace ScheduleDPage2;
    if (s.stopsWhen(s[Line19] <= s[Line18], CarryoverLines)) return;
    // Line 20 is the taxable income before it is raised to 0: a loss here
    // keeps that much of the capital loss for next year.
    s.set(Line20, s[Form1040::Line32] - s[Form1040::Line34] - s[Form1040::Line36]);
    s.set(Line21, -s[Line19]);
    s.set(Line22, s[Form1040::Line36]);
    s.set(Line23, AtLeastZero(s, s[Line20] + s[Line21] + s[Line22]));
    // Line 24: the loss deducted this year.
    s.set(Line24, SmallerOf(s[Line23], s[Line21]));
    const auto shortTermLoss = s[ScheduleD::Line8] < s.zero();
    if (!s.stopsWhen(Not(shortTermLoss), ShortTermCarryoverLines)) {
        s.set(Line25, -s[ScheduleD::Line8]);
        s.set(Line26, LargerOf(s.zero(), s[ScheduleD::Line17]));
        s.set(Line27, s[Line24]);
        s.set(Line28, s[Line26] + s[Line27]);
        s.set(Line29, AtLeastZero(s, s[Line25] - s[Line28]));
    }
    const auto longTermLoss = s[ScheduleD::Line17] < s.zero();
    if (!s.stopsWhen(Not(longTermLoss), LongTermCarryoverLines)) {
        s.set(Line30, -s[ScheduleD::Line17]);
        s.set(Line31, LargerOf(s.zero(), s[ScheduleD::Line8]));
        s.set(Line32, s[Line24]);
        // The short-term loss, which took the deduction first; 0 without one,
        // as the run started.
        s.set(Line33, s[Line25]);
        s.set(Line34, AtLeastZero(s, s[Line32] - s[Line33]));
        s.set(Line35, s[Line31] + s[Line34]);
        s.set(Line36, AtLeastZero(s, s[Line30] - s[Line35]));
    }
}

template <typename Sheet>
void WorkReturn(const Sheet& s, const TaxTables& tables) {
    ClearPathDependentLines(s);
    CorrectEntries(s);
    WorkScheduleC(s, tables);
    WorkScheduleB(s);
    WorkScheduleD(s);
    WorkCapitalLoss(s, tables);
    WorkScheduleE(s);
    WorkScheduleSE(s, tables);
    WorkForm1040Page1(s);
    WorkScheduleA(s, tables);
    WorkTaxableIncome(s, tables);
    WorkTotalsAndPayments(s);
    WorkScheduleDPage2Lines40To46(s);
    WorkCapitalLossCarryover(s);
}

}  // namespace

void RecalculateReturn(LineValues& values, const TaxTables& tables) { WorkReturn(PlainSheet(values), tables); }

SelfEmploymentTax SelfEmploymentTaxOf(double line7, const ExactRate& rate) { return TaxOfLine7(line7, rate); }

void RecalculateReturn(LineValues& values, const TaxTables& tables, Trace& trace) {
    WorkReturn(TracingSheet(values, trace), tables);
}

double StandardDeductionStatus(double filingStatus) {
    int column = static_cast<int>(RoundToEven(filingStatus - 1));
    if (column == WidowColumn) column = MarriedJointColumn;
    return column + 1;
}

}  // namespace tax1989
