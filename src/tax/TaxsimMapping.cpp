// One TAXSIM row worked as a 1989 return: the lines filled, the worksheets worked into them, the answers taken off.
#include "tax/TaxsimMapping.h"

#include <algorithm>
#include <cmath>

#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {

namespace {

using C = TaxsimColumn;

// TAXSIM's marital statuses.
constexpr double Single = 1;
constexpr double Joint = 2;
constexpr double Separate = 6;
constexpr double DependentTaxpayer = 8;
constexpr double Year = 1989;
constexpr int AgeOfTheBoxes = 65;
constexpr int ChildCareAgeBelow = 13;
constexpr int EicChildAgeBelow = 19;
// The incomes the marginal rates raise, by mtr; 0 takes the default, 11.
constexpr double WagesRate = 11;
constexpr double PrimaryWagesRate = 85;
constexpr double SpouseWagesRate = 86;
constexpr double LongTermGainsRate = 70;
// The rise the marginal rates are worked for. It is a whole number of
// dollars so that each rate of the law, applied to it, comes out in whole
// cents.
constexpr double MarginalRise = 100;
constexpr double Percent = 100;

// How a return is worked: as filed, or smoothly for a marginal rate (the
// schedules in place of the tax table, the EIC from its rates).
enum class Working { AsFiled, Smoothly };

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string CheckRecord(const TaxsimRecord& r) {
    if (r[C::Year] != Year) return "year " + Number(r[C::Year]) + ": only 1989 is worked";
    const double mstat = r[C::Mstat];
    if (mstat != Single && mstat != Joint && mstat != Separate && mstat != DependentTaxpayer)
        return "mstat " + Number(mstat) + ": only 1, 2, 6 and 8 are worked";
    const double mtr = r[C::Mtr];
    if (mtr != 0 && mtr != WagesRate && mtr != PrimaryWagesRate && mtr != SpouseWagesRate && mtr != LongTermGainsRate)
        return "mtr " + Number(mtr) + ": only 11, 70, 85 and 86 are worked";
    const double idtl = r[C::Idtl];
    if (idtl != 0 && idtl != 2 && idtl != 5) return "idtl " + Number(idtl) + ": only 0, 2 and 5 are worked";
    return {};
}

int Count(double value) { return value > 0 ? static_cast<int>(std::floor(value)) : 0; }

// The dependants younger than an age: from age1 to age3 when the header
// gives any of them (the dependants beyond the third counted as well), else
// the count column given for it, else every dependant.
int ChildrenBelow(const TaxsimRecord& r, int age, TaxsimColumn countColumn, bool everyDependantOtherwise) {
    const int dependants = Count(r[C::Depx]);
    if (r.given[static_cast<std::size_t>(C::Age1)] || r.given[static_cast<std::size_t>(C::Age2)] ||
        r.given[static_cast<std::size_t>(C::Age3)]) {
        int children = 0;
        const std::array<TaxsimColumn, 3> ages{C::Age1, C::Age2, C::Age3};
        for (int k = 0; k < std::min(dependants, 3); ++k)
            if (r[ages[static_cast<std::size_t>(k)]] < age) ++children;
        return children + std::max(0, dependants - 3);
    }
    if (r.given[static_cast<std::size_t>(countColumn)]) return Count(r[countColumn]);
    return everyDependantOtherwise ? dependants : 0;
}

double PrimaryBusiness(const TaxsimRecord& r) { return r[C::Psemp] + r[C::Pbusinc] + r[C::Pprofinc]; }
double SpouseBusiness(const TaxsimRecord& r) { return r[C::Ssemp] + r[C::Sbusinc] + r[C::Sprofinc]; }

WorksheetStatus StatusOf(const LineValues& v) {
    switch (static_cast<int>(v[Form1040::FilingStatusCode])) {
    case static_cast<int>(FilingStatus::MarriedJoint): return WorksheetStatus::Joint;
    case static_cast<int>(FilingStatus::MarriedSeparate): return WorksheetStatus::Separate;
    case static_cast<int>(FilingStatus::HeadOfHousehold): return WorksheetStatus::HeadOfHousehold;
    default: return WorksheetStatus::Single;
    }
}

// The typed lines of a row: the people on lines 1 to 6 and 33a, each
// amount on its line of the mapping.
void FillLines(const TaxsimRecord& r, LineValues& v) {
    std::fill(v.begin(), v.end(), 0.0);
    const double mstat = r[C::Mstat];
    const int dependants = Count(r[C::Depx]);
    FilingStatus status = FilingStatus::Single;
    if (mstat == Single && dependants > 0) status = FilingStatus::HeadOfHousehold;
    if (mstat == Joint) status = FilingStatus::MarriedJoint;
    if (mstat == Separate) status = FilingStatus::MarriedSeparate;
    v[Form1040::FilingStatusCode] = static_cast<double>(status);
    // A dependent taxpayer has no exemption of their own.
    v[Form1040::ExemptionCount] = (mstat == DependentTaxpayer ? 0 : 1) + (mstat == Joint ? 1 : 0) + dependants;
    const int boxes =
        (r[C::PrimaryAge] >= AgeOfTheBoxes ? 1 : 0) + (mstat == Joint && r[C::SpouseAge] >= AgeOfTheBoxes ? 1 : 0);
    v[Form1040::Line33A] = boxes;
    v[OffPage::AgeCount] = boxes;
    for (const TaxsimInputColumn& column : TaxsimInputs)
        if (column.line != NoLine) v[static_cast<std::size_t>(column.line)] += r[column.column];
    // The primary's Schedule SE counts their wages only: the spouse's
    // self-employment is worked on a Schedule SE of its own.
    v[ScheduleSE::Line5] = r[C::Pwages];
}

// The tax on a taxable income worked smoothly: below the tax-table ceiling
// the schedule on the income itself, where the table's rows of 25 and 50
// dollars would make a small rise give nothing or a whole step; from the
// ceiling up the tax is that already.
double ScheduleTax(double income, double filingStatus, double exemptions, const TaxTables& tables) {
    if (income >= tables.Parameters.TaxTableCeiling) return TaxOnIncome(income, filingStatus, exemptions, tables);
    if (income <= 0) return 0;
    const RateSchedule& schedule = tables.RateSchedules[static_cast<std::size_t>(RoundToEven(filingStatus))];
    // The highest range whose lower limit the income is above.
    for (std::size_t k = schedule.rows.size(); k-- > 0;) {
        const ScheduleRow& row = schedule.rows[k];
        if (income > row.lowerLimit) return row.taxAtLowerLimit + (income - row.lowerLimit) * row.rate;
    }
    return 0;
}

// Lines 34, 37 and 38 as the return files them. For a dependent taxpayer
// the program's line 34 takes the table's full amount, so the worksheet for
// dependants works them apart, and line 39 takes the difference between its
// tax and the program's line 38, as a preparer types it.
struct TaxableIncome {
    double deduction = 0;
    bool itemizing = false;
    double taxable = 0;
    double tax = 0;  // the tax of the table or the schedules (smooth: the schedules)
};
TaxableIncome WorkTaxableIncome(const TaxsimRecord& r, const TaxsimLaw& law, Working working, LineValues& v) {
    using namespace Form1040;
    TaxableIncome t;
    const double status = v[FilingStatusCode];
    const double exemptions = v[ExemptionCount];
    t.deduction = v[Line34];
    t.itemizing = v[ScheduleA::Line26] > 0 && v[ScheduleA::Line26] == v[Line34];
    t.taxable = v[Line37];
    if (r[C::Mstat] == DependentTaxpayer) {
        const auto& table =
            law.taxTables.StandardDeductionTable[static_cast<std::size_t>(DeductionColumn::Single)].byBoxCount;
        const double earned = r[C::Pwages] + std::max(0.0, PrimaryBusiness(r));
        const auto boxes = static_cast<std::size_t>(std::clamp(v[Line33A], 0.0, double(table.size() - 1)));
        const double standard =
            DependantBasicDeduction(earned, table[0], law.worksheets.dependantDeduction) + (table[boxes] - table[0]);
        t.itemizing = v[ScheduleA::Line26] > 0 && v[ScheduleA::Line26] >= standard;
        t.deduction = t.itemizing ? v[ScheduleA::Line26] : standard;
        t.taxable = std::max(0.0, v[Line32] - t.deduction - v[Line36]);
    }
    t.tax = working == Working::Smoothly ? ScheduleTax(t.taxable, status, exemptions, law.taxTables)
            : r[C::Mstat] == DependentTaxpayer
                ? std::max(0.0, TaxOnIncome(t.taxable, status, exemptions, law.taxTables))
                : v[Line38];
    v[Line39] = t.tax - v[Line38];
    return t;
}

// The income tax TAXSIM calls fiitax: lines 47 and 49 to 52 less the
// earned-income credit, from a line 40 given (the smooth one).
double IncomeTax(const LineValues& v, double line40) {
    using namespace Form1040;
    const double afterCredits = std::max(0.0, line40 - v[Line46]);
    return afterCredits + v[Line49] + v[Line50] + v[Line51] + v[Line52] - v[Line58];
}

// The spouse's self-employment tax: a return of its own holding only the
// spouse's business and wages, so its Schedule SE is worked as the return's.
double SpouseSelfEmployment(const TaxsimRecord& r, const TaxTables& tables, double& earnings) {
    earnings = 0;
    const double business = SpouseBusiness(r);
    if (business == 0) return 0;
    LineValues spouse{};
    spouse[Form1040::FilingStatusCode] = static_cast<double>(FilingStatus::Single);
    spouse[ScheduleC::Line1] = business;
    spouse[ScheduleSE::Line5] = r[C::Swages];
    RecalculateReturn(spouse, tables);
    earnings = spouse[ScheduleSE::Line3];
    return spouse[Form1040::Line48];
}

// Lines 41, 58 and 49: Form 2441, the EIC and Form 6251, from the return
// worked so far and its tax of line 40.
void WorkCredits(const TaxsimRecord& r, const TaxsimLaw& law, Working working, const TaxableIncome& taxable,
                 TaxsimAnswer& a) {
    using namespace Form1040;
    LineValues& v = a.lines;
    const WorksheetTables& w = law.worksheets;
    const double agi = v[Line31];
    const double primaryEarned = r[C::Pwages] + PrimaryBusiness(r);
    const double spouseEarned = r[C::Swages] + SpouseBusiness(r);
    const bool married = r[C::Mstat] == Joint || r[C::Mstat] == Separate;

    // Form 2441 to line 41; the lower earner's earnings for a couple.
    const ChildCareInputs care{
        .expenses = r[C::Childcare],
        .qualifyingPersons = ChildrenBelow(r, ChildCareAgeBelow, C::Dep13, false),
        .lowerEarnedIncome = r[C::Mstat] == Joint ? std::min(primaryEarned, spouseEarned) : primaryEarned,
        .adjustedGrossIncome = agi,
        .taxLimit = taxable.tax,
    };
    v[Line41] = ChildCareCredit(care, w.childCare);

    // Line 58: with a qualifying child, not for a separate return or a
    // dependent taxpayer.
    const bool eicReturn = r[C::Mstat] != Separate && r[C::Mstat] != DependentTaxpayer &&
                           ChildrenBelow(r, EicChildAgeBelow, C::Dep18, true) > 0;
    const double earned = primaryEarned + (married ? spouseEarned : 0);
    const CreditWorking eicWorking =
        working == Working::AsFiled ? CreditWorking::AsTheTable : CreditWorking::FromTheRates;
    v[Line58] = eicReturn ? EarnedIncomeCredit(earned, agi, w.earnedIncomeCredit, eicWorking) : 0;

    // Form 6251 to line 49: no standard deduction and no exemptions, and
    // of the itemized deductions the taxes of Schedule A line 8 added back.
    a.minimumTaxableIncome = agi - (taxable.itemizing ? taxable.deduction - v[ScheduleA::Line8] : 0);
    a.minimumTax = AlternativeMinimumTax(a.minimumTaxableIncome, taxable.tax, StatusOf(v), w.minimumTax);
    v[Line49] = a.minimumTax.tax;
}

// fica and tfica: each person's payroll tax and self-employment tax.
void WorkPayroll(const TaxsimRecord& r, const TaxsimLaw& law, TaxsimAnswer& a) {
    const PayrollTax primary = PayrollTaxOnWages(r[C::Pwages], law.worksheets.payroll);
    const PayrollTax spouse = PayrollTaxOnWages(r[C::Swages], law.worksheets.payroll);
    a.payrollEmployee = primary.employee + spouse.employee;
    a.payrollEmployer = primary.employer + spouse.employer;
    double spouseEarnings = 0;
    a.spouseSelfEmploymentTax = SpouseSelfEmployment(r, law.taxTables, spouseEarnings);
    a.selfEmploymentEarnings = a.lines[ScheduleSE::Line3] + spouseEarnings;
    const double selfEmploymentTax = a.lines[Form1040::Line48] + a.spouseSelfEmploymentTax;
    a.fica = a.payrollEmployee + a.payrollEmployer + selfEmploymentTax;
    // The taxpayer's own part: the employee's share, and all of the
    // self-employment tax, which has no employer to share it.
    a.tfica = a.payrollEmployee + selfEmploymentTax;
}

// v13, v17, v18 and v20: the deduction taken, the taxable income and the
// part of line 38 that takes back the exemptions.
void TakeDeductions(const TaxableIncome& taxable, const TaxTables& tables, TaxsimAnswer& a) {
    a.itemizedDeductions = taxable.itemizing ? taxable.deduction : 0;
    a.standardDeduction = taxable.itemizing ? 0 : taxable.deduction;
    a.taxableIncome = taxable.taxable;
    a.exemptionSurtax = 0;
    const double status = a.lines[Form1040::FilingStatusCode];
    const RateSchedule& schedule = tables.RateSchedules[static_cast<std::size_t>(RoundToEven(status))];
    if (const double excess = taxable.taxable - schedule.topLimit; excess > 0)
        a.exemptionSurtax = std::min(excess * tables.Parameters.PhaseOutRate,
                                     a.lines[Form1040::ExemptionCount] * tables.Parameters.PhaseOutPerExemption);
}

void Work(const TaxsimRecord& r, const TaxsimLaw& law, Working working, TaxsimAnswer& a) {
    using namespace Form1040;
    LineValues& v = a.lines;
    FillLines(r, v);
    const TaxTables& tables = law.taxTables;

    // Line 21b: the worksheet needs the other income, so the return is
    // worked once without the benefits first.
    if (r[C::Gssi] > 0) {
        RecalculateReturn(v, tables);
        const double otherIncome = v[Line23] - v[Line21B] - v[Line30] + v[Line8B];
        v[Line21B] = TaxableSocialSecurity(r[C::Gssi], otherIncome, StatusOf(v), law.worksheets.socialSecurity);
    }
    RecalculateReturn(v, tables);

    const TaxableIncome taxable = WorkTaxableIncome(r, law, working, v);
    WorkCredits(r, law, working, taxable, a);
    if (v[Line39] != 0 || v[Line41] != 0 || v[Line58] != 0 || v[Line49] != 0) RecalculateReturn(v, tables);

    a.fiitax = working == Working::AsFiled ? v[Line53] - v[Line48] - v[Line58] : IncomeTax(v, taxable.tax);
    WorkPayroll(r, law, a);
    TakeDeductions(taxable, tables, a);
}

TaxsimColumn MarginalColumn(double mtr) {
    if (mtr == SpouseWagesRate) return C::Swages;
    if (mtr == LongTermGainsRate) return C::Ltcg;
    return C::Pwages;
}

}  // namespace

std::string WorkTaxsimRecord(const TaxsimRecord& record, const TaxsimLaw& law, bool marginalRates,
                             TaxsimAnswer& answer) {
    if (std::string problem = CheckRecord(record); !problem.empty()) return problem;
    Work(record, law, Working::AsFiled, answer);
    answer.frate = 0;
    answer.ficar = 0;
    if (!marginalRates) return {};
    TaxsimAnswer before;
    TaxsimAnswer after;
    TaxsimRecord raised = record;
    raised[MarginalColumn(record[C::Mtr])] += MarginalRise;
    Work(record, law, Working::Smoothly, before);
    Work(raised, law, Working::Smoothly, after);
    answer.frate = ToNearestCent((after.fiitax - before.fiitax) / MarginalRise * Percent);
    answer.ficar = ToNearestCent((after.fica - before.fica) / MarginalRise * Percent);
    return {};
}

namespace {

using A = TaxsimAnswer;
using R = TaxsimRecord;

double Zero(const A&, const R&) { return 0; }
template <int Line>
double LineOf(const A& a, const R&) {
    return a.lines[static_cast<std::size_t>(Line)];
}
constexpr LineTerm Plus(int line) { return {.line = line, .sign = 1}; }
constexpr LineTerm Minus(int line) { return {.line = line, .sign = -1}; }
constexpr std::array<LineTerm, 3> None{};
double PayrollAndSpouse(const A& a) { return a.payrollEmployee + a.payrollEmployer + a.spouseSelfEmploymentTax; }
// A column 1989 has no such figure for, or that is the state's.
constexpr TaxsimOutputColumn NotWorked(std::string_view name, std::string_view meaning) {
    return {.name = name, .meaning = meaning, .value = Zero, .lines = None, .otherSource = "not worked for 1989"};
}

}  // namespace

const std::array<TaxsimOutputColumn, 48> TaxsimOutputs{{
    {"taxsimid", "the row's taxsimid", [](const A&, const R& r) { return r[C::Taxsimid]; }, None, "the input"},
    {"year", "the tax year, 1989", [](const A&, const R& r) { return r[C::Year]; }, None, "the input"},
    {"state", "the state code as given", [](const A&, const R& r) { return r[C::State]; }, None, "the input"},
    {"fiitax",
     "federal income tax: total tax less self-employment tax less the earned-income credit",
     [](const A& a, const R&) { return a.fiitax; },
     {Plus(Form1040::Line53), Minus(Form1040::Line48), Minus(Form1040::Line58)},
     ""},
    NotWorked("siitax", "state income tax"),
    {"fica",
     "social security and Medicare tax, both shares on wages, and Schedule SE of both people",
     [](const A& a, const R&) { return a.fica; },
     {Plus(Form1040::Line48)},
     "7.51% twice on each person's wages up to 48,000 and the spouse's own Schedule SE",
     PayrollAndSpouse},
    {"frate", "federal marginal rate, percent, for a rise of 100 in the income mtr names",
     [](const A& a, const R&) { return a.frate; }, None, "the return worked again with the rise"},
    NotWorked("srate", "state marginal rate"),
    {"ficar", "social security marginal rate, percent", [](const A& a, const R&) { return a.ficar; }, None,
     "the payroll and self-employment tax worked again with the rise"},
    {"tfica",
     "the taxpayer's part of fica: the employee's share and all of the self-employment tax",
     [](const A& a, const R&) { return a.tfica; },
     {Plus(Form1040::Line48)},
     "7.51% on each person's wages up to 48,000 and the spouse's own Schedule SE",
     [](const A& a) { return a.payrollEmployee + a.spouseSelfEmploymentTax; }},
    {"credits",
     "the credits: line 46 and the earned-income credit of line 58",
     [](const A& a, const R&) {
         return a.lines[static_cast<std::size_t>(Form1040::Line46)] +
                a.lines[static_cast<std::size_t>(Form1040::Line58)];
     },
     {Plus(Form1040::Line46), Plus(Form1040::Line58)},
     ""},
    {"v10", "federal adjusted gross income", LineOf<Form1040::Line31>, {Plus(Form1040::Line31)}, ""},
    {"v11", "unemployment compensation in AGI", LineOf<Form1040::Line20>, {Plus(Form1040::Line20)}, ""},
    {"v12", "social security benefits in AGI", LineOf<Form1040::Line21B>, {Plus(Form1040::Line21B)}, ""},
    {"v13",
     "the standard deduction, when taken (a dependant's from its worksheet)",
     [](const A& a, const R&) { return a.standardDeduction; },
     {Plus(Form1040::Line34)},
     "0 when itemizing; for mstat 8 from the worksheet for dependants instead"},
    {"v14", "personal exemptions", LineOf<Form1040::Line36>, {Plus(Form1040::Line36)}, ""},
    NotWorked("v15", "exemption phase-out (1989 takes it back in the tax, v20)"),
    NotWorked("v16", "deduction phase-out (none in 1989)"),
    {"v17",
     "itemized deductions, when taken",
     [](const A& a, const R&) { return a.itemizedDeductions; },
     {Plus(Form1040::Line34)},
     "0 when not itemizing"},
    {"v18",
     "federal taxable income",
     [](const A& a, const R&) { return a.taxableIncome; },
     {Plus(Form1040::Line37)},
     "for mstat 8 from the worksheet for dependants instead"},
    {"v19",
     "tax on taxable income, from the tax table or the schedules (line 39: a dependant's worksheet)",
     [](const A& a, const R&) {
         return a.lines[static_cast<std::size_t>(Form1040::Line38)] +
                a.lines[static_cast<std::size_t>(Form1040::Line39)];
     },
     {Plus(Form1040::Line38), Plus(Form1040::Line39)},
     ""},
    {"v20", "exemption surtax: the 5% above the schedule's last limit that takes back the exemptions",
     [](const A& a, const R&) { return a.exemptionSurtax; }, None, "part of line 38"},
    NotWorked("v21", "general tax credit"),
    NotWorked("v22", "child tax credit"),
    NotWorked("v23", "additional child tax credit"),
    {"v24", "child and dependent care credit (Form 2441)", LineOf<Form1040::Line41>, {Plus(Form1040::Line41)}, ""},
    {"v25", "earned-income credit", LineOf<Form1040::Line58>, {Plus(Form1040::Line58)}, ""},
    {"v26",
     "alternative minimum taxable income (Form 6251)",
     [](const A& a, const R&) { return a.minimumTaxableIncome; },
     {Plus(Form1040::Line31)},
     "less the itemized deductions other than the taxes of Schedule A line 8"},
    {"v27", "alternative minimum tax", LineOf<Form1040::Line49>, {Plus(Form1040::Line49)}, ""},
    {"v28", "federal income tax before credits", LineOf<Form1040::Line40>, {Plus(Form1040::Line40)}, ""},
    {"v29",
     "FICA, as fica",
     [](const A& a, const R&) { return a.fica; },
     {Plus(Form1040::Line48)},
     "as fica",
     PayrollAndSpouse},
    NotWorked("v30", "state household income"),
    NotWorked("v31", "state rent expense"),
    NotWorked("v32", "state AGI"),
    NotWorked("v33", "state exemptions"),
    NotWorked("v34", "state standard deduction"),
    NotWorked("v35", "state itemized deductions"),
    NotWorked("v36", "state taxable income"),
    NotWorked("v37", "state property tax credit"),
    NotWorked("v38", "state child care credit"),
    NotWorked("v39", "state EIC"),
    NotWorked("v40", "state total credits"),
    NotWorked("v41", "state bracket rate"),
    NotWorked("staxbc", "state tax before credits"),
    {"v42",
     "self-employment earnings for FICA: Schedule SE line 3 of both people",
     [](const A& a, const R&) { return a.selfEmploymentEarnings; },
     {Plus(ScheduleSE::Line3)},
     "the spouse's own Schedule SE line 3",
     [](const A& a) { return a.selfEmploymentEarnings - a.lines[static_cast<std::size_t>(ScheduleSE::Line3)]; }},
    NotWorked("v43", "Medicare tax on unearned income (from 2013)"),
    NotWorked("v44", "additional Medicare tax on earned income (from 2013)"),
    NotWorked("v45", "CARES recovery rebate (2020)"),
}};

}  // namespace tax1989
