// TAXSIM-35's people and incomes put on Form 1040's lines, the 1989 worksheets worked, and TAXSIM's answers taken off.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/LineCatalogue.h"
#include "model/LineNames.h"
#include "model/TaxTables.h"
#include "model/WorksheetTables.h"
#include "tax/Worksheets.h"

namespace tax1989 {

// TAXSIM-35's input columns, in the order its documentation lists them.
enum class TaxsimColumn : std::uint8_t {
    Taxsimid,
    Year,
    State,
    Mstat,
    PrimaryAge,
    SpouseAge,
    Depx,
    Age1,
    Age2,
    Age3,
    Dep13,
    Dep17,
    Dep18,
    Pwages,
    Swages,
    Psemp,
    Ssemp,
    Dividends,
    Intrec,
    Stcg,
    Ltcg,
    Otherprop,
    Nonprop,
    Pensions,
    Gssi,
    Pui,
    Sui,
    Ui,
    Transfers,
    Rentpaid,
    Proptax,
    Otheritem,
    Childcare,
    Mortgage,
    Scorp,
    Pbusinc,
    Pprofinc,
    Sbusinc,
    Sprofinc,
    Mtr,
    Idtl,
};
inline constexpr std::size_t TaxsimColumnCount = static_cast<std::size_t>(TaxsimColumn::Idtl) + 1;

// No single line: the column is worked by the code below the table.
inline constexpr int NoLine = -1;

// One input column: its name, the catalogue line its amount is added to
// (NoLine when a worksheet or the people take it), and where it goes, as
// the README's mapping table says it.
struct TaxsimInputColumn {
    std::string_view name;
    TaxsimColumn column;
    int line;
    std::string_view reaches;
};

// The mapping, one row per TAXSIM column, in TaxsimColumn order.
inline constexpr std::array<TaxsimInputColumn, TaxsimColumnCount> TaxsimInputs{{
    {"taxsimid", TaxsimColumn::Taxsimid, NoLine, "copied to the output"},
    {"year", TaxsimColumn::Year, NoLine, "must be 1989"},
    {"state", TaxsimColumn::State, NoLine, "copied; the state tax is not worked"},
    {"mstat", TaxsimColumn::Mstat, NoLine,
     "1 single (head of household with dependants), 2 joint, 6 separate, 8 dependent taxpayer: lines 1-5 and 6"},
    {"page", TaxsimColumn::PrimaryAge, NoLine, "65 or older: a line 33a box"},
    {"sage", TaxsimColumn::SpouseAge, NoLine, "65 or older, joint: a line 33a box"},
    {"depx", TaxsimColumn::Depx, NoLine, "line 6 exemptions; head of household for mstat 1"},
    {"age1", TaxsimColumn::Age1, NoLine, "under 13: Form 2441; under 19: EIC child"},
    {"age2", TaxsimColumn::Age2, NoLine, "as age1"},
    {"age3", TaxsimColumn::Age3, NoLine, "as age1"},
    {"dep13", TaxsimColumn::Dep13, NoLine, "Form 2441 persons when no age is given"},
    {"dep17", TaxsimColumn::Dep17, NoLine, "not used for 1989 (child tax credit)"},
    {"dep18", TaxsimColumn::Dep18, NoLine, "EIC children when no age is given"},
    {"pwages", TaxsimColumn::Pwages, Form1040::Line7, "line 7; Schedule SE line 5; payroll tax"},
    {"swages", TaxsimColumn::Swages, Form1040::Line7, "line 7; the spouse's Schedule SE; payroll tax"},
    {"psemp", TaxsimColumn::Psemp, ScheduleC::Line1, "Schedule C line 1, so line 12 and Schedule SE"},
    {"ssemp", TaxsimColumn::Ssemp, Form1040::Line22, "line 22; the spouse's own Schedule SE"},
    {"dividends", TaxsimColumn::Dividends, ScheduleB::Line4, "Schedule B line 4, so line 9"},
    {"intrec", TaxsimColumn::Intrec, ScheduleB::Line2, "Schedule B line 2, so line 8a"},
    {"stcg", TaxsimColumn::Stcg, ScheduleD::Line2A, "Schedule D line 2a, so line 13"},
    {"ltcg", TaxsimColumn::Ltcg, ScheduleD::Line9A, "Schedule D line 9a, so line 13"},
    {"otherprop", TaxsimColumn::Otherprop, Form1040::Line22, "line 22"},
    {"nonprop", TaxsimColumn::Nonprop, Form1040::Line22, "line 22"},
    {"pensions", TaxsimColumn::Pensions, Form1040::Line17B, "line 17b"},
    {"gssi", TaxsimColumn::Gssi, NoLine, "line 21b through the social security worksheet"},
    {"pui", TaxsimColumn::Pui, Form1040::Line20, "line 20"},
    {"sui", TaxsimColumn::Sui, Form1040::Line20, "line 20"},
    {"ui", TaxsimColumn::Ui, Form1040::Line20, "line 20"},
    {"transfers", TaxsimColumn::Transfers, NoLine, "not taxed"},
    {"rentpaid", TaxsimColumn::Rentpaid, NoLine, "not used (state only)"},
    {"proptax", TaxsimColumn::Proptax, ScheduleA::Line6, "Schedule A line 6"},
    {"otheritem", TaxsimColumn::Otheritem, ScheduleA::Line5, "Schedule A line 5 (a minimum-tax preference)"},
    {"childcare", TaxsimColumn::Childcare, NoLine, "Form 2441, so line 41"},
    {"mortgage", TaxsimColumn::Mortgage, ScheduleA::Line9A, "Schedule A line 9a"},
    {"scorp", TaxsimColumn::Scorp, ScheduleE::Line28, "Schedule E line 28, so line 18"},
    {"pbusinc", TaxsimColumn::Pbusinc, ScheduleC::Line1, "as psemp"},
    {"pprofinc", TaxsimColumn::Pprofinc, ScheduleC::Line1, "as psemp"},
    {"sbusinc", TaxsimColumn::Sbusinc, Form1040::Line22, "as ssemp"},
    {"sprofinc", TaxsimColumn::Sprofinc, Form1040::Line22, "as ssemp"},
    {"mtr", TaxsimColumn::Mtr, NoLine, "the income of the marginal rates: 11 or 85 pwages, 86 swages, 70 ltcg"},
    {"idtl", TaxsimColumn::Idtl, NoLine, "0 the short output, 2 or 5 the full one"},
}};

namespace TaxsimMappingChecks {
constexpr bool InColumnOrder() {
    for (std::size_t k = 0; k < TaxsimInputs.size(); ++k)
        if (static_cast<std::size_t>(TaxsimInputs[k].column) != k) return false;
    return true;
}
}  // namespace TaxsimMappingChecks
static_assert(TaxsimMappingChecks::InColumnOrder());

// One input row: every column's amount (0 when absent), and which columns
// the header names.
struct TaxsimRecord {
    std::array<double, TaxsimColumnCount> values{};
    std::bitset<TaxsimColumnCount> given;

    double operator[](TaxsimColumn column) const { return values[static_cast<std::size_t>(column)]; }
    double& operator[](TaxsimColumn column) { return values[static_cast<std::size_t>(column)]; }
};

// What one row comes to: the return, and the figures beside its lines.
struct TaxsimAnswer {
    LineValues lines{};  // the return, recalculated with the worksheets' lines
    double fiitax = 0;  // line 53 less line 48 less line 58
    double fica = 0;
    double tfica = 0;
    double frate = 0;  // percent
    double ficar = 0;  // percent
    double payrollEmployee = 0;  // both people's shares of the tax on wages
    double payrollEmployer = 0;
    double spouseSelfEmploymentTax = 0;  // the spouse's own Schedule SE line 9, cut to cents
    double selfEmploymentEarnings = 0;  // Schedule SE line 3 of both people
    double standardDeduction = 0;  // line 34 when not itemizing (a dependant's: its worksheet)
    double itemizedDeductions = 0;  // line 34 when itemizing
    double taxableIncome = 0;  // line 37 (a dependant's: its worksheet)
    double exemptionSurtax = 0;  // the part of line 38 that takes back the exemptions
    double minimumTaxableIncome = 0;  // Form 6251
    MinimumTax minimumTax{};
};

struct TaxsimLaw {
    const TaxTables& taxTables;
    const WorksheetTables& worksheets;
};

// Works one row: the reason it cannot be (year, mstat, mtr, idtl), or an
// empty text and the answer. Marginal rates only when asked for: they
// take two more returns.
std::string WorkTaxsimRecord(const TaxsimRecord& record, const TaxsimLaw& law, bool marginalRates,
                             TaxsimAnswer& answer);

// The output columns, in TAXSIM-35's order: the first ten for idtl 0, all
// for idtl 2. Each names the lines it is taken from, with their signs, for
// --explain, or says where else it comes from.
struct LineTerm {
    int line = NoLine;
    int sign = 1;
};
struct TaxsimOutputColumn {
    std::string_view name;
    std::string_view meaning;  // its 1989 meaning, as the README gives it
    double (*value)(const TaxsimAnswer&, const TaxsimRecord&);
    std::array<LineTerm, 3> lines;
    std::string_view otherSource;  // what else adds to it; empty when only lines
    double (*otherValue)(const TaxsimAnswer&) = nullptr;  // how much it adds, where that is one amount
};
inline constexpr std::size_t TaxsimShortColumns = 10;
extern const std::array<TaxsimOutputColumn, 48> TaxsimOutputs;

}  // namespace tax1989
