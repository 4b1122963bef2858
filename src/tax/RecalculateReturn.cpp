// The recalculation of the return: Schedules C, B, D, E, SE, Form 1040 and Schedule A, in the order worked.
#include "tax/RecalculateReturn.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/EntryLimits.h"
#include "model/Invariant.h"
#include "model/LineNames.h"
#include "model/NumberText.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {

namespace {

constexpr double MarriedSeparate = static_cast<double>(FilingStatus::MarriedSeparate);
// StandardDeductionTable columns: status - 1, except that Widow shares the
// MarriedJoint column.
constexpr int WidowColumn = 4;
constexpr int MarriedJointColumn = 1;

// Lines first to last added in increasing index order, starting from 0.
double Sum(const LineValues& v, int first, int last) {
    double sum = 0;
    for (int line = first; line <= last; ++line) sum += v[line];
    return sum;
}

double AtLeastZero(double amount) { return amount < 0 ? 0 : amount; }

// Lines that some paths leave unwritten start every run at 0, so nothing an
// earlier run or a loaded file left in them survives.
void ClearPathDependentLines(LineValues& v) {
    for (int line : {ScheduleSE::Line4, ScheduleSE::Line6, ScheduleSE::Line7, ScheduleSE::Line9, Form1040::Line48})
        v[line] = 0;
    for (int line = ScheduleDPage2::Line20; line <= ScheduleDPage2::Line36; ++line) v[line] = 0;
}

void WorkScheduleC(LineValues& v, const TaxParameters& law) {
    using namespace ScheduleC;
    v[Line3] = v[Line1] - v[Line2];
    v[Line5] = v[Line3] - v[Line4];
    v[Line7] = v[Line6] + v[Line5];
    v[Line25C] = v[Line25B] * law.MealsDisallowedRate;
    v[Line25D] = v[Line25B] - v[Line25C];
    // Lines 8 to 28 include 25B, 25C and 25D; taking 25B and 25C out again
    // counts the meals at their line 25D amount.
    v[Line29] = Sum(v, Line8, Line28) - v[Line25B] - v[Line25C];
    v[Line30] = v[Line7] - v[Line29];
    v[Form1040::Line12] = v[Line30];
}

void WorkScheduleB(LineValues& v) {
    using namespace ScheduleB;
    v[Line3] = v[Line1] + v[Line2];
    v[Line5] = v[Line4];
    v[Line8] = v[Line6] + v[Line7];
    v[Line9] = v[Line5] - v[Line8];
    v[Form1040::Line8A] = v[Line3];
    v[Form1040::Line9] = v[Line9];
}

void WorkScheduleD(LineValues& v) {
    using namespace ScheduleD;
    v[Line2C] = v[Line2B] + v[Line2A];
    // Line 8: lines 2C to 6; lines 1, 2A and 2B are not part of it.
    v[Line8] = Sum(v, Line2C, Line6);
    v[Line9C] = v[Line9B] + v[Line9A];
    v[Line17] = Sum(v, Line9C, Line15);
}

// Schedule D page 2 lines 18 and 19, the loss carried to Form 1040 line 13,
// and lines 27 to 34 for a net loss.
void WorkCapitalLoss(LineValues& v, const TaxParameters& law) {
    using namespace ScheduleDPage2;
    v[Line19] = 0;
    v[Line18] = v[ScheduleD::Line8] + v[ScheduleD::Line17];
    if (v[Line18] < 0) v[Line19] = v[Line18];
    v[Form1040::Line13] = v[Line18];
    if (v[Line19] == 0) return;

    // The status is tested as typed: Form 1040 page 1 corrects it only later.
    if (v[Line19] < law.CapitalLossLimit) v[Line19] = law.CapitalLossLimit;
    if (v[Form1040::FilingStatusCode] == MarriedSeparate && v[Line19] < law.SeparateCapitalLossLimit)
        v[Line19] = law.SeparateCapitalLossLimit;
    v[Form1040::Line13] = v[Line19];

    for (int line = Line27; line <= Line31; ++line) v[line] = 0;
    const bool longTermFromD1 = v[ScheduleD::Line9B] > 0;
    v[Line27] = v[Line19];
    if (longTermFromD1) v[Line28] = v[ScheduleD::Line9B];
    v[Line29] = v[Line27] + v[Line28];
    // Lines 21 and 25 are written only by the carryover at the end of the
    // run, so here they still hold the 0 the run started with.
    v[Line30] = longTermFromD1 ? v[Line21] : v[Line21] - v[Line25];
    v[Line31] = v[Line29] - v[Line30];
    v[Line32] = v[Form1040::Line21B];
    v[Line33] = v[OffPage::CarriedToScheduleDPage2Line33];
    v[Line34] = v[Form1040::Line12];
}

void WorkScheduleE(LineValues& v) {
    using namespace ScheduleE;
    v[Line20] = Sum(v, Line6, Line19);
    v[Line22] = v[Line21] + v[Line20];
    v[Line27] = v[Line5] - v[Line22] + v[Line4];
    v[Line29] = v[Line27] + v[Line28];
    v[Form1040::Line18] = v[Line29];
}

// Line 9 of the cents line 7 shows (at most 18 digits), exactly: whole
// numbers split so that no product leaves 64 bits. Form 1040 line 48 is the
// same product to the nearest cent, half a cent up.
void WorkTaxOfShownCents(LineValues& v, std::uint64_t cents, const ExactRate& rate) {
    using namespace ScheduleSE;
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
        v[Line9] = static_cast<double>(product) / static_cast<double>(perDollar);
        line48Cents = (2 * product + denominator) / (2 * denominator);
    } else {
        const std::uint64_t dollarPart = (cents % perDollar) * numerator;
        v[Line9] =
            NearestDouble((cents / perDollar) * numerator + dollarPart / perDollar, dollarPart % perDollar, perDollar);
        const std::uint64_t centPart = (cents % denominator) * numerator;
        line48Cents = (cents / denominator) * numerator + (2 * centPart + denominator) / (2 * denominator);
    }
    v[Form1040::Line48] = CentsAmount(static_cast<std::int64_t>(line48Cents));
}

// A line 7 past 10^16, which only wages far below 0 on line 5 allow: line 9
// is the double nearest the exact product of line 7 (mantissa x 2^exponent)
// and the rate, worked without leaving the range of doubles. It is past
// 2^50, where every double is a whole number of quarters, so line 48, line 9
// to the cent, is line 9 itself.
void WorkTaxOfLargeAmount(LineValues& v, const ExactRate& rate) {
    using namespace ScheduleSE;
    const double line7 = v[Line7];
    if (!std::isfinite(line7) || line7 <= 0) {
        v[Line9] = line7 * static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator);
        v[Form1040::Line48] = v[Line9];
        return;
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
    v[Line9] = NearestDouble(product / odd, product % odd, odd, exponent - MantissaBits - twos);
    // Only a rate under 1.2% would leave line 9 below 2^50 here.
    constexpr double WholeQuarters = 0x1p50;
    v[Form1040::Line48] = v[Line9] >= WholeQuarters ? v[Line9] : std::floor(v[Line9] * 100 + 0.5) / 100;
}

// Line 9 is the rate of line 7 as the form shows it; Form 1040 line 48 is
// line 9 to the nearest cent.
void WorkSelfEmploymentTax(LineValues& v, const ExactRate& rate) {
    // The splits above keep every product within 64 bits for a numerator
    // below 2^11 and a denominator that, times 100, stays below 2^32.
    TAX1989_INVARIANT(rate.numerator > 0 && rate.numerator < (1 << 11) && rate.denominator > 0 &&
                      rate.denominator * CentsPerDollar < (std::int64_t{1} << 32));
    const std::optional<std::int64_t> cents = ShownCents(v[ScheduleSE::Line7]);
    if (cents && *cents >= 0)
        WorkTaxOfShownCents(v, static_cast<std::uint64_t>(*cents), rate);
    else
        WorkTaxOfLargeAmount(v, rate);
}

// Worked only from 400 of net earnings and below the wage base; otherwise
// lines 4 to 9 and Form 1040 line 48 keep the 0 the run started with.
void WorkScheduleSE(LineValues& v, const TaxParameters& law) {
    using namespace ScheduleSE;
    v[Line2] = v[ScheduleC::Line30];
    v[Line3] = v[Line2] + v[Line1];
    if (v[Line3] < law.SeMinimumEarnings) return;
    v[Line4] = law.SeWageBase;
    if (v[Line5] >= v[Line4]) return;
    v[Line6] = v[Line4] - v[Line5];
    v[Line7] = v[Line3] > v[Line6] ? v[Line6] : v[Line3];
    WorkSelfEmploymentTax(v, law.SeTaxRate);
}

void WorkForm1040Page1(LineValues& v) {
    using namespace Form1040;
    // Statuses between 1 and 5 that are not whole numbers stay as typed.
    if (v[FilingStatusCode] < EntryLimits::LowestFilingStatus || v[FilingStatusCode] > EntryLimits::HighestFilingStatus)
        v[FilingStatusCode] = EntryLimits::DefaultFilingStatus;
    if (v[ExemptionCount] > EntryLimits::MaxExemptions) v[ExemptionCount] = EntryLimits::MaxExemptions;
    // Line 23, total income: lines 7 to 22 except 8B, since tax-exempt
    // interest is not income.
    double total = 0;
    for (int line = Line7; line <= Line22; ++line)
        if (line != Line8B) total += v[line];
    v[Line23] = total;
    v[Line30] = Sum(v, Line24, Line29);
    v[Line31] = v[Line23] - v[Line30];
    v[Line32] = v[Line31];
}

void WorkScheduleA(LineValues& v, const TaxParameters& law) {
    using namespace ScheduleA;
    // The 7.5% and 2% floors are never below 0, so a negative adjusted
    // gross income adds nothing to the deductions.
    const double floorBase = AtLeastZero(v[Form1040::Line32]);
    v[Line2] = v[Line1A] + v[Line1B];
    v[Line3] = law.MedicalFloorRate * floorBase;
    v[Line4] = AtLeastZero(v[Line2] - v[Line3]);
    v[Line8] = v[Line5] + v[Line6] + v[Line7];
    v[Line12B] = law.PersonalInterestRate * v[Line12A];
    v[Line13] = v[Line12B] + v[Line9A] + v[Line9B] + v[Line10] + v[Line11];
    v[Line17] = v[Line14] + v[Line15] + v[Line16];
    v[Line22] = v[Line20] + v[Line21];
    v[Line23] = floorBase * law.MiscFloorRate;
    v[Line24] = AtLeastZero(v[Line22] - v[Line23]);
    v[Line26] = v[Line4] + v[Line8] + v[Line13] + v[Line17] + v[Line18] + v[Line19] + v[Line25] + v[Line24];
    v[Form1040::Line34] = v[Line26];
}

// The standard deduction for the status and the line 33A box count, both
// rounded ties to even; a count that rounds below 0 takes the no-box amount.
double StandardDeduction(double filingStatus, double boxCount, const TaxTables& tables) {
    const int column = static_cast<int>(StandardDeductionStatus(filingStatus)) - 1;
    const double boxes = RoundToEven(boxCount);
    const int count = boxes < 0 ? 0 : static_cast<int>(boxes);
    return tables.StandardDeductionTable[column].byBoxCount[count];
}

// Form 1040 page 2 lines 33A to 37, down to taxable income.
void WorkTaxableIncome(LineValues& v, const TaxTables& tables) {
    using namespace Form1040;
    // The age count takes no further part in the computation.
    if (v[OffPage::AgeCount] < EntryLimits::MinAgeCount || v[OffPage::AgeCount] > EntryLimits::MaxAgeCount)
        v[OffPage::AgeCount] = 0;
    if (v[Line33A] > EntryLimits::MaxBoxCount) v[Line33A] = 0;
    const double standard = StandardDeduction(v[FilingStatusCode], v[Line33A], tables);
    if (standard > v[Line34]) v[Line34] = standard;
    v[Line35] = v[Line32] - v[Line34];
    v[Line36] = tables.Parameters.ExemptionAmount * v[ExemptionCount];
    // Line 37 is taken from line 35 before line 35 itself is floored.
    v[Line37] = AtLeastZero(v[Line35] - v[Line36]);
    v[Line35] = AtLeastZero(v[Line35]);
}

void WorkTax(LineValues& v, const TaxTables& tables) {
    using namespace Form1040;
    v[Line38] = AtLeastZero(TaxOnIncome(v[Line37], v[FilingStatusCode], v[ExemptionCount], tables));
}

// Form 1040 page 2 lines 40 to 67: total tax, payments, refund or amount owed.
void WorkTotalsAndPayments(LineValues& v) {
    using namespace Form1040;
    v[Line40] = v[Line38] + v[Line39];
    v[Line46] = v[Line41] + v[Line42] + v[Line43] + v[Line44] + v[Line45];
    // 0 when the credits are more than the tax: they never cancel the other taxes.
    v[Line47] = AtLeastZero(v[Line40] - v[Line46]);
    v[Line53] = v[Line47] + v[Line48] + v[Line49] + v[Line50] + v[Line51] + v[Line52];
    v[Line55] = v[Line53] + v[Line54];
    v[Line63] = v[Line61] + v[Line62] + v[Line56] + v[Line57] + v[Line58] + v[Line59] + v[Line60];
    v[Line64] = 0;
    v[Line67] = 0;
    // Payments equal to the tax leave both the overpayment and the amount owed at 0.
    if (v[Line63] > v[Line55])
        v[Line64] = v[Line63] - v[Line55];
    else
        v[Line67] = v[Line55] - v[Line63];
    v[Line65] = v[Line64];
    // The refund is what line 66 does not apply to 1990; line 66 keeps what
    // was typed even when it is more than the overpayment.
    if (v[Line66] > 0 && v[Line64] > 0) v[Line65] = AtLeastZero(v[Line64] - v[Line66]);
    if (v[Line64] == 0) v[Line66] = 0;
}

void WorkScheduleDPage2Lines40To46(LineValues& v) {
    using namespace ScheduleDPage2;
    v[Line40] = v[Form1040::Line22];
    v[Line41] = v[Form1040::Line15];
    v[Line42] = v[Form1040::Line16B];
    v[Line43] = v[Form1040::Line21B];
    // Line 46: lines 41 to 45; line 40 is not part of it.
    v[Line46] = Sum(v, Line41, Line45);
}

// Schedule D page 2 lines 20 to 36, worked only when line 19 cut the loss:
// the short-term part of the loss first, then the long-term part with what
// the short-term part left of the deduction.
void WorkCapitalLossCarryover(LineValues& v) {
    using namespace ScheduleDPage2;
    if (v[Line19] <= v[Line18]) return;
    // Line 20 is the taxable income before it is raised to 0: a loss here
    // keeps that much of the capital loss for next year.
    v[Line20] = v[Form1040::Line32] - v[Form1040::Line34] - v[Form1040::Line36];
    v[Line21] = -v[Line19];
    v[Line22] = v[Form1040::Line36];
    v[Line23] = AtLeastZero(v[Line20] + v[Line21] + v[Line22]);
    // Line 24: the loss deducted this year.
    v[Line24] = v[Line23] > v[Line21] ? v[Line21] : v[Line23];
    if (v[ScheduleD::Line8] < 0) {
        v[Line25] = -v[ScheduleD::Line8];
        v[Line26] = v[ScheduleD::Line17] > 0 ? v[ScheduleD::Line17] : 0;
        v[Line27] = v[Line24];
        v[Line28] = v[Line26] + v[Line27];
        v[Line29] = AtLeastZero(v[Line25] - v[Line28]);
    }
    if (v[ScheduleD::Line17] < 0) {
        v[Line30] = -v[ScheduleD::Line17];
        v[Line31] = v[ScheduleD::Line8] > 0 ? v[ScheduleD::Line8] : 0;
        v[Line32] = v[Line24];
        // The short-term loss, which took the deduction first; 0 without one,
        // as the run started.
        v[Line33] = v[Line25];
        v[Line34] = AtLeastZero(v[Line32] - v[Line33]);
        v[Line35] = v[Line31] + v[Line34];
        v[Line36] = AtLeastZero(v[Line30] - v[Line35]);
    }
}

}  // namespace

void RecalculateReturn(LineValues& values, const TaxTables& tables) {
    ClearPathDependentLines(values);
    const TaxParameters& law = tables.Parameters;
    WorkScheduleC(values, law);
    WorkScheduleB(values);
    WorkScheduleD(values);
    WorkCapitalLoss(values, law);
    WorkScheduleE(values);
    WorkScheduleSE(values, law);
    WorkForm1040Page1(values);
    WorkScheduleA(values, law);
    WorkTaxableIncome(values, tables);
    WorkTax(values, tables);
    WorkTotalsAndPayments(values);
    WorkScheduleDPage2Lines40To46(values);
    WorkCapitalLossCarryover(values);
}

double StandardDeductionStatus(double filingStatus) {
    int column = static_cast<int>(RoundToEven(filingStatus - 1));
    if (column == WidowColumn) column = MarriedJointColumn;
    return column + 1;
}

}  // namespace tax1989
