// Every tax figure of 1989: the rate schedules, the standard deductions and the fixed parameters, as compile-time tables.
//
// Sources. The 1989 forms and instructions name where each figure is used;
// the law they apply is the Internal Revenue Code of 1986 as the Tax Reform
// Act of 1986 (Pub. L. 99-514) wrote it, cited below by section and by page
// of the Statutes at Large: the rate tables of IRC section 1(a) to (e) and
// the 5% phase-out of section 1(g) (100 Stat. 2096-2098), the standard
// deduction of section 63 (100 Stat. 2102) and the exemption of section
// 151(d) (100 Stat. 2103). The 1989 dollar limits are those amounts as
// adjusted for inflation under section 1(f), whose tables the Secretary
// prescribes each December for the next year.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tax1989 {

enum class FilingStatus : std::int16_t {
    Single = 1,
    MarriedJoint = 2,
    MarriedSeparate = 3,
    HeadOfHousehold = 4,
    Widow = 5,
};

// One income range of a rate schedule. Its lower limit is exclusive: an
// income equal to a limit belongs to the range below it.
struct ScheduleRow {
    double lowerLimit = 0;
    double taxAtLowerLimit = 0;
    double rate = 0;  // on income above the lower limit

    friend constexpr bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

// The schedule of one filing status: three ranges up to topLimit, then the
// top range, which starts again from its own base.
struct RateSchedule {
    std::array<ScheduleRow, 3> rows{};
    double topLimit = 0;  // the last range's upper limit, inclusive
    double topRangeBase = 0;

    friend constexpr bool operator==(const RateSchedule&, const RateSchedule&) = default;
};

// The standard deduction of one column by the number of Form 1040 line 33a
// boxes (age 65 or older, blind) checked, 0 to 4.
enum class DeductionColumn : int { Single, MarriedJointOrWidow, MarriedSeparate, HeadOfHousehold };

struct StandardDeductionRow {
    DeductionColumn column{};
    std::array<std::int16_t, 5> byBoxCount{};
};

// A rate kept as an exact fraction (13.02% is 1302 / 10000), for a product
// worked in whole numbers.
struct ExactRate {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// The figures of the law that the computation applies in place: rates,
// limits and floors. Those that are 32-bit floats widened to 64 bits hold
// exactly the widened value (0.075f is 0.07500000298023224).
struct TaxParameters {
    double MealsDisallowedRate = 0;
    double MedicalFloorRate = 0;
    double PersonalInterestRate = 0;
    double MiscFloorRate = 0;
    double CapitalLossLimit = 0;  // a loss: below 0
    double SeparateCapitalLossLimit = 0;
    double SeMinimumEarnings = 0;
    double SeWageBase = 0;
    ExactRate SeTaxRate{};
    double TaxTableCeiling = 0;
    double NarrowRowLimit = 0;
    double NarrowRowWidth = 0;
    double WideRowWidth = 0;
    double NoTaxBelow = 0;
    double SmallestRowLimit = 0;
    double SmallestRowTax = 0;
    double SecondRowLimit = 0;
    double SecondRowTax = 0;
    double TopRangeRate = 0;
    double PhaseOutRate = 0;
    double PhaseOutPerExemption = 0;
    std::int16_t ExemptionAmount = 0;
};

// A figure of the law as the explanations of the return name it, and the
// form line, instruction or code section it comes from.
struct FigureNote {
    std::string_view name;
    std::string_view source;
};

// One note for each figure of TaxParameters, under the same name.
struct ParameterNotes {
    FigureNote MealsDisallowedRate;
    FigureNote MedicalFloorRate;
    FigureNote PersonalInterestRate;
    FigureNote MiscFloorRate;
    FigureNote CapitalLossLimit;
    FigureNote SeparateCapitalLossLimit;
    FigureNote SeMinimumEarnings;
    FigureNote SeWageBase;
    FigureNote SeTaxRate;
    FigureNote TaxTable;  // the rows, their widths and the ceiling
    FigureNote SmallestRows;
    FigureNote TopRangeRate;
    FigureNote PhaseOutRate;
    FigureNote PhaseOutPerExemption;
    FigureNote ExemptionAmount;
    FigureNote StandardDeduction;
    FigureNote RateSchedules;  // a range's base and its top limit
    FigureNote RangeLimit;
    FigureNote RangeRate;
};

struct TaxTables {
    // By FilingStatus code 1 to 5; entry 0 serves no status and stays empty.
    std::array<RateSchedule, 6> RateSchedules{};
    // By DeductionColumn.
    std::array<StandardDeductionRow, 4> StandardDeductionTable{};
    TaxParameters Parameters{};
    // The names of the schedules and statuses, by FilingStatus code.
    std::array<std::string_view, 6> ScheduleNames{};
    std::array<std::string_view, 6> StatusNames{};
    ParameterNotes Notes{};
};

// The three rates of every schedule: 15% and 28% are the two rates of IRC
// section 1(a) to (d) (100 Stat. 2096); 33% is the 28% with the 5% of section
// 1(g)(1) added on the income where the benefit of the 15% rate and of the
// exemptions is taken back. They are the nearest 64-bit values of the
// decimals (so .28 here is not the 32-bit TopRangeRate of the parameters).
namespace ScheduleRates {
inline constexpr double First = .15;
inline constexpr double Second = .28;
inline constexpr double Third = .33;
}  // namespace ScheduleRates

// The tax a schedule's range gives at its upper limit: what the next range,
// or the top range, starts from.
constexpr double TaxAtUpperLimit(const ScheduleRow& row, double upperLimit) {
    return row.taxAtLowerLimit + (upperLimit - row.lowerLimit) * row.rate;
}

// The 1989 Tax Rate Schedules of the Form 1040 instructions, "If the amount
// on Form 1040, line 37, is over ... but not over ...". The 28% limit is the
// top of the 15% bracket of IRC section 1(a) to (d) and the 33% limit the
// applicable dollar amount of section 1(g)(3), each as adjusted for 1989
// under sections 1(f) and 1(g)(4). The top limit is where the 5% has taken
// back the 13% of section 1(g)(2)(A) on the whole 15% bracket (the joint
// bracket for a separate return); each top range starts from the tax of the
// 33% range at its top limit.

// Schedule X: single.
inline constexpr RateSchedule ScheduleX{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 18550, .taxAtLowerLimit = 2782.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 44900, .taxAtLowerLimit = 10160.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 93130,
    .topRangeBase = 26076.4,
};

// Schedule Y-1: married filing jointly, and qualifying widow(er).
inline constexpr RateSchedule ScheduleY1{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 30950, .taxAtLowerLimit = 4642.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 74850, .taxAtLowerLimit = 16934.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 155320,
    .topRangeBase = 43489.6,
};

// Schedule Y-2: married filing separately.
inline constexpr RateSchedule ScheduleY2{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 15475, .taxAtLowerLimit = 2321.25, .rate = ScheduleRates::Second},
        {.lowerLimit = 37425, .taxAtLowerLimit = 8467.25, .rate = ScheduleRates::Third},
    }},
    .topLimit = 117895,
    .topRangeBase = 35022.35,
};

// Schedule Z: head of household.
inline constexpr RateSchedule ScheduleZ{
    .rows = {{
        {.lowerLimit = 0, .taxAtLowerLimit = 0, .rate = ScheduleRates::First},
        {.lowerLimit = 24850, .taxAtLowerLimit = 3727.5, .rate = ScheduleRates::Second},
        {.lowerLimit = 64200, .taxAtLowerLimit = 14745.5, .rate = ScheduleRates::Third},
    }},
    .topLimit = 128810,
    .topRangeBase = 36066.8,
};

namespace ScheduleChecks {
constexpr bool LimitsRise(const RateSchedule& s) {
    return s.rows[0].lowerLimit == 0 && s.rows[0].lowerLimit < s.rows[1].lowerLimit &&
           s.rows[1].lowerLimit < s.rows[2].lowerLimit && s.rows[2].lowerLimit < s.topLimit;
}
// Each range starts from the tax the range below gives at its limit, and
// the top range from the tax of the last range at the top limit: exactly
// where the 64-bit sum gives the printed figure, else within a cent.
constexpr bool WithinACent(double a, double b) { return a - b < 0.005 && b - a < 0.005; }
constexpr bool RowJoins(const RateSchedule& s, std::size_t row) {
    return s.rows[row].taxAtLowerLimit == TaxAtUpperLimit(s.rows[row - 1], s.rows[row].lowerLimit);
}
constexpr bool TopJoins(const RateSchedule& s) { return s.topRangeBase == TaxAtUpperLimit(s.rows[2], s.topLimit); }
constexpr bool TopJoinsWithinACent(const RateSchedule& s) {
    return WithinACent(s.topRangeBase, TaxAtUpperLimit(s.rows[2], s.topLimit));
}
}  // namespace ScheduleChecks

static_assert(ScheduleChecks::LimitsRise(ScheduleX) && ScheduleChecks::LimitsRise(ScheduleY1) &&
              ScheduleChecks::LimitsRise(ScheduleY2) && ScheduleChecks::LimitsRise(ScheduleZ));
static_assert(ScheduleChecks::RowJoins(ScheduleX, 1) && ScheduleChecks::RowJoins(ScheduleX, 2) &&
              ScheduleChecks::TopJoins(ScheduleX));
static_assert(ScheduleChecks::RowJoins(ScheduleY1, 1) && ScheduleChecks::RowJoins(ScheduleY1, 2) &&
              ScheduleChecks::TopJoinsWithinACent(ScheduleY1));
static_assert(ScheduleChecks::RowJoins(ScheduleY2, 1) && ScheduleChecks::RowJoins(ScheduleY2, 2) &&
              ScheduleChecks::TopJoinsWithinACent(ScheduleY2));
static_assert(ScheduleChecks::RowJoins(ScheduleZ, 1) && ScheduleChecks::TopJoins(ScheduleZ) &&
              ScheduleChecks::WithinACent(ScheduleZ.rows[2].taxAtLowerLimit,
                                          TaxAtUpperLimit(ScheduleZ.rows[1], ScheduleZ.rows[2].lowerLimit)));

// Form 1040 line 34: the standard deduction of the 1989 instructions' chart,
// raised for each line 33a box. The basic amounts are those of IRC section
// 63(c)(2) ($5,000 joint, $4,400 head of household, $3,000 single, $2,500
// separate) as adjusted for 1989 under section 63(c)(4); each box adds the
// additional amount of section 63(f): $600 if married or a widow(er), $750
// if not (section 63(f)(3), 100 Stat. 2102).
inline constexpr std::array<StandardDeductionRow, 4> StandardDeductions{{
    {.column = DeductionColumn::Single, .byBoxCount = {3100, 3850, 4600, 4600, 4600}},
    {.column = DeductionColumn::MarriedJointOrWidow, .byBoxCount = {5200, 5800, 6400, 7000, 7600}},
    {.column = DeductionColumn::MarriedSeparate, .byBoxCount = {2600, 3200, 3800, 4400, 5000}},
    {.column = DeductionColumn::HeadOfHousehold, .byBoxCount = {4550, 5300, 6050, 6050, 6050}},
}};

namespace DeductionChecks {
constexpr bool InColumnOrderAndNeverFalling() {
    for (std::size_t c = 0; c < StandardDeductions.size(); ++c) {
        if (StandardDeductions[c].column != static_cast<DeductionColumn>(c)) return false;
        for (std::size_t boxes = 1; boxes < StandardDeductions[c].byBoxCount.size(); ++boxes)
            if (StandardDeductions[c].byBoxCount[boxes] < StandardDeductions[c].byBoxCount[boxes - 1]) return false;
    }
    return true;
}
}  // namespace DeductionChecks
static_assert(DeductionChecks::InColumnOrderAndNeverFalling());

// The 1989 figures applied in place, each with the form line, instruction or
// Internal Revenue Code section it comes from, and the act that set it.
inline constexpr TaxParameters Parameters1989{
    // Schedule C line 25c: 20% of the meals and entertainment on line 25b is
    // not deductible (IRC section 274(n)(1) as the Tax Reform Act of 1986
    // wrote it: 80% deductible).
    .MealsDisallowedRate = double(0.2f),
    // Schedule A line 3: medical expenses count above 7.5% of Form 1040
    // line 32 (IRC section 213(a), 7.5% since the Tax Reform Act of 1986).
    .MedicalFloorRate = double(0.075f),
    // Schedule A line 12b: 20% of the personal interest on line 12a, the
    // share still deductible in 1989 while IRC section 163(h) phases it out:
    // the disallowance is held to the applicable percentage of the phase-in
    // table of section 163(d)(6)(B), 80 for 1989 (100 Stat. 2246).
    .PersonalInterestRate = double(0.2f),
    // Schedule A line 23: miscellaneous deductions count above 2% of Form
    // 1040 line 32 (IRC section 67(a), added by the Tax Reform Act of 1986).
    .MiscFloorRate = double(0.02f),
    // Schedule D line 19: a net loss deducted up to $3,000, $1,500 if married
    // filing separately (IRC section 1211(b)(1), last amended by the Tax
    // Reform Act of 1986, 100 Stat. 2217).
    .CapitalLossLimit = -3000,
    .SeparateCapitalLossLimit = -1500,
    // Schedule SE: not filed when net earnings are under $400 (IRC section
    // 1402(b)(2)).
    .SeMinimumEarnings = 400,
    // Schedule SE line 4: the largest amount of combined wages and
    // self-employment earnings subject to social security tax in 1989: the
    // contribution and benefit base (IRC section 1402(b)(1); 20 CFR
    // 404.1096(b) lists $48,000 for taxable years beginning in 1989).
    .SeWageBase = 48000,
    // Schedule SE line 8: the rate of tax, .1302: the 12.12% of IRC section
    // 1401(a) and the 2.90% of section 1401(b), less the 2.0% credit of
    // section 1401(c) for 1986 to 1989 (Social Security Amendments of 1983,
    // Pub. L. 98-21, section 124, 97 Stat. 89-90). Kept exact so that the
    // self-employment tax comes out to the cent.
    .SeTaxRate = {.numerator = 1302, .denominator = 10000},
    // Form 1040 line 38 instructions, 1989 Tax Table (the table tax of IRC
    // section 3): the tax table serves taxable incomes below $50,000; its rows
    // are $25 wide below $3,000 and $50 wide from there, and its three
    // smallest rows are fixed: no tax below $5, $2 below $15, $3 below $25.
    .TaxTableCeiling = 50000,
    .NarrowRowLimit = 3000,
    .NarrowRowWidth = 25,
    .WideRowWidth = 50,
    .NoTaxBelow = 5,
    .SmallestRowLimit = 15,
    .SmallestRowTax = 2,
    .SecondRowLimit = 25,
    .SecondRowTax = 3,
    // Above a schedule's top limit the rate falls back to the second
    // range's 28%, as a 32-bit constant widened, and 5% more of the excess
    // takes back the exemptions' benefit (IRC section 1(g)(1)), capped per
    // exemption at what it saves at 28%: 28% of $2,000 (the 28% of the
    // exemption deductions in section 1(g)(2)(B), 100 Stat. 2098).
    .TopRangeRate = double(float(ScheduleRates::Second)),
    .PhaseOutRate = double(0.05f),
    .PhaseOutPerExemption = 560,
    // Form 1040 line 36: $2,000 per exemption claimed on line 6e (IRC section
    // 151(d)(1)(C): $2,000 for taxable years beginning after 1988, 100 Stat.
    // 2103; first indexed for 1990).
    .ExemptionAmount = 2000,
};
static_assert(Parameters1989.PhaseOutPerExemption == ScheduleRates::Second * Parameters1989.ExemptionAmount);
static_assert(Parameters1989.CapitalLossLimit < Parameters1989.SeparateCapitalLossLimit &&
              Parameters1989.SeparateCapitalLossLimit < 0);
static_assert(Parameters1989.NoTaxBelow < Parameters1989.SmallestRowLimit &&
              Parameters1989.SmallestRowLimit < Parameters1989.SecondRowLimit &&
              Parameters1989.SecondRowLimit <= Parameters1989.NarrowRowLimit &&
              Parameters1989.NarrowRowLimit < Parameters1989.TaxTableCeiling);

// The sources of the comments above, as the explanations name them.
inline constexpr ParameterNotes Notes1989{
    .MealsDisallowedRate = {"THE DISALLOWED SHARE", "SCHEDULE C LINE 25C, IRC SECTION 274(N)"},
    .MedicalFloorRate = {"THE MEDICAL FLOOR", "SCHEDULE A LINE 3, IRC SECTION 213(A)"},
    .PersonalInterestRate = {"THE DEDUCTIBLE SHARE", "SCHEDULE A LINE 12B, IRC SECTION 163(H) PHASE-IN"},
    .MiscFloorRate = {"THE MISCELLANEOUS FLOOR", "SCHEDULE A LINE 23, IRC SECTION 67(A)"},
    .CapitalLossLimit = {"THE CAPITAL LOSS LIMIT", "SCHEDULE D LINE 19, IRC SECTION 1211(B)"},
    .SeparateCapitalLossLimit = {"THE MARRIED FILING SEPARATELY LIMIT", "SCHEDULE D LINE 19, IRC SECTION 1211(B)"},
    .SeMinimumEarnings = {"THE SE MINIMUM", "SCHEDULE SE INSTRUCTIONS, IRC SECTION 1402(B)"},
    .SeWageBase = {"THE SE WAGE BASE", "SCHEDULE SE LINE 4, THE 1989 SOCIAL SECURITY WAGE BASE"},
    .SeTaxRate = {"THE SE TAX RATE", "SCHEDULE SE LINE 8, IRC SECTION 1401 LESS THE 2.0% CREDIT FOR 1989"},
    .TaxTable = {"THE TAX TABLE", "FORM 1040 LINE 38 INSTRUCTIONS, THE 1989 TAX TABLE"},
    .SmallestRows = {"THE TAX TABLE", "FORM 1040 LINE 38 INSTRUCTIONS, THE TAX TABLE'S FIRST ROWS"},
    .TopRangeRate = {"THE TOP RATE", "1989 TAX RATE SCHEDULES, IRC SECTION 1(G)"},
    .PhaseOutRate = {"THE PHASE-OUT RATE", "1989 TAX RATE SCHEDULES, IRC SECTION 1(G)"},
    .PhaseOutPerExemption = {"THE PHASE-OUT CAP PER EXEMPTION", "IRC SECTION 1(G): 28% OF 2,000.00"},
    .ExemptionAmount = {"THE EXEMPTION AMOUNT", "FORM 1040 LINE 36, IRC SECTION 151(D)"},
    .StandardDeduction = {"THE STANDARD DEDUCTION", "FORM 1040 LINE 34 CHART, IRC SECTION 63(C) AND (F)"},
    .RateSchedules = {"THE RANGE'S BASE", "1989 TAX RATE SCHEDULES, IRC SECTION 1(A) TO (D) AS ADJUSTED (1(F))"},
    .RangeLimit = {"ITS LIMIT", "1989 TAX RATE SCHEDULES, IRC SECTION 1(A) TO (D) AS ADJUSTED (1(F))"},
    .RangeRate = {"ITS RATE", "IRC SECTION 1(A) TO (D)"},
};

// The tables the computation reads. A qualifying widow(er) is taxed on the
// joint schedule.
inline constexpr TaxTables TaxTables1989{
    .RateSchedules = {{{}, ScheduleX, ScheduleY1, ScheduleY2, ScheduleZ, ScheduleY1}},
    .StandardDeductionTable = StandardDeductions,
    .Parameters = Parameters1989,
    .ScheduleNames = {{"", "SCHEDULE X", "SCHEDULE Y-1", "SCHEDULE Y-2", "SCHEDULE Z", "SCHEDULE Y-1"}},
    .StatusNames = {{"", "SINGLE", "MARRIED FILING JOINTLY", "MARRIED FILING SEPARATELY", "HEAD OF HOUSEHOLD",
                     "QUALIFYING WIDOW(ER)"}},
    .Notes = Notes1989,
};
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::Single)] == ScheduleX);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::MarriedJoint)] == ScheduleY1);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::MarriedSeparate)] == ScheduleY2);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::HeadOfHousehold)] == ScheduleZ);
static_assert(TaxTables1989.RateSchedules[static_cast<std::size_t>(FilingStatus::Widow)] == ScheduleY1);

}  // namespace tax1989
