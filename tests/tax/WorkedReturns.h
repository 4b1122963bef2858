// Worked returns: the lines typed and the computed lines they give, by line name.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/LineNames.h"

namespace tax1989::testing {

struct Line {
    int index;
    double amount;
};

// Typed lines, and the lines the recalculation must give from them.
struct WorkedReturn {
    std::string name;
    std::vector<Line> typed;
    std::vector<Line> expected;
};

inline std::ostream& operator<<(std::ostream& out, const WorkedReturn& r) { return out << r.name; }

// Returns where the computation follows a rule written on the 1989 forms or
// in their instructions, each shown on the smallest return that needs it.
inline std::vector<WorkedReturn> FormRuleReturns() {
    namespace F = Form1040;
    namespace A = ScheduleA;
    namespace B = ScheduleB;
    namespace C = ScheduleC;
    namespace D = ScheduleD;
    namespace D2 = ScheduleDPage2;
    namespace SE = ScheduleSE;
    // The tax table taxes a row at its middle, and the middle picks the
    // range: a row that starts at a limit takes the higher rate. Wages less
    // the standard deduction and one exemption give the taxable income.
    auto atLimit = [](std::string name, double status, double wages, double taxable, double tax) {
        return WorkedReturn{std::move(name),
                            {{F::FilingStatusCode, status}, {F::ExemptionCount, 1}, {F::Line7, wages}},
                            {{F::Line37, taxable}, {F::Line38, tax}}};
    };
    return {
        // 2782.50 + 28% of 25, rounded up.
        atLimit("table_row_at_the_single_28_percent_limit", 1, 23650, 18550, 2790),
        atLimit("table_row_at_the_single_33_percent_limit", 1, 50000, 44900, 10169),
        atLimit("table_row_at_the_joint_28_percent_limit", 2, 38150, 30950, 4650),
        atLimit("table_row_at_the_widow_28_percent_limit", 5, 38150, 30950, 4650),
        atLimit("table_row_at_the_head_of_household_28_percent_limit", 4, 31400, 24850, 3735),
        // The 2% floor, a 32-bit rate, leaves line 37 a hair below the
        // 23,600.00 the form shows: the tax is that of the row the figure
        // shown falls in, 23,600 to 23,650.
        WorkedReturn{
            "tax_of_line_37_as_shown",
            {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 30000}, {A::Line9A, 4000}, {A::Line20, 1000}},
            {{F::Line38, 4204}, {F::Line40, 4204}}},
        // Line 47 is line 40 less line 46, or 0 when the credits are more.
        WorkedReturn{"credits_above_the_tax_leave_line_47_at_0",
                     {{F::FilingStatusCode, 2}, {F::ExemptionCount, 4}, {F::Line7, 20000}, {F::Line41, 1200}},
                     {{F::Line37, 6800},
                      {F::Line40, 1024},
                      {F::Line46, 1200},
                      {F::Line47, 0},
                      {F::Line53, 0},
                      {F::Line64, 0},
                      {F::Line65, 0},
                      {F::Line67, 0}}},
        // The self-employment tax (line 9 to the nearest cent) is owed in full.
        WorkedReturn{"credits_never_cancel_the_self_employment_tax",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {C::Line1, 5000}, {F::Line42, 900}},
                     {{F::Line37, 0},
                      {F::Line40, 0},
                      {F::Line47, 0},
                      {F::Line48, 651},
                      {F::Line53, 651},
                      {F::Line64, 0},
                      {F::Line65, 0},
                      {F::Line67, 651}}},
        // Schedule SE line 9 is 13.02% of line 7 to the cent; Form 1040 line
        // 48 is line 9 to the nearest cent, half a cent up.
        WorkedReturn{"self_employment_tax_of_10000_is_1302",
                     {{C::Line1, 10000}},
                     {{SE::Line7, 10000}, {SE::Line9, 1302}, {F::Line48, 1302}}},
        WorkedReturn{"self_employment_tax_at_the_wage_base",
                     {{C::Line1, 60000}},
                     {{SE::Line6, 48000}, {SE::Line7, 48000}, {SE::Line9, 6249.6}, {F::Line48, 6249.6}}},
        WorkedReturn{"self_employment_tax_to_the_nearest_cent",
                     {{C::Line1, 12345.67}},
                     {{SE::Line7, 12345.67}, {SE::Line9, 1607.406234}, {F::Line48, 1607.41}}},
        WorkedReturn{"self_employment_tax_of_1234_rounds_up",
                     {{C::Line1, 1234}},
                     {{SE::Line7, 1234}, {SE::Line9, 160.6668}, {F::Line48, 160.67}}},
        // Wages of -10^307 leave line 6, and so line 7, at the 10^307 of line
        // 1: line 9 is 13.02% of it, a finite amount, and so is line 48.
        WorkedReturn{"self_employment_tax_of_a_vast_line_7_stays_finite",
                     {{SE::Line1, 1e307}, {SE::Line5, -1e307}},
                     {{SE::Line7, 1e307}, {SE::Line9, 1.302e306}, {F::Line48, 1.302e306}, {F::Line53, 1.302e306}}},
        // An exact half cent goes up, where ties to even would go down.
        WorkedReturn{
            "self_employment_tax_half_a_cent_up", {{C::Line1, 4075}}, {{SE::Line9, 530.565}, {F::Line48, 530.57}}},
        // Two expenses typed as 0.50 are held as 0.5000000074505806 each, so
        // line 7 lies a little below the 10000.00 the form shows: the tax is
        // that of the figure shown.
        WorkedReturn{"self_employment_tax_of_line_7_as_shown",
                     {{C::Line1, 10001}, {C::Line8, 0.5000000074505806}, {C::Line9, 0.5000000074505806}},
                     {{SE::Line9, 1302}, {F::Line48, 1302}}},
        // The carryover worksheet: line 32 is the loss deducted this year
        // (line 24), and the long-term part is worked whenever it is a loss.
        WorkedReturn{"long_term_loss_carried_over_less_the_deduction",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 40000}, {D::Line9D, -10000}},
                     {{D2::Line19, -3000},
                      {F::Line13, -3000},
                      {D2::Line24, 3000},
                      {D2::Line25, 0},
                      {D2::Line30, 10000},
                      {D2::Line31, 0},
                      {D2::Line32, 3000},
                      {D2::Line33, 0},
                      {D2::Line34, 3000},
                      {D2::Line35, 3000},
                      {D2::Line36, 7000}}},
        WorkedReturn{"short_term_loss_takes_the_whole_deduction",
                     {{F::FilingStatusCode, 1},
                      {F::ExemptionCount, 1},
                      {F::Line7, 40000},
                      {D::Line2D, -5000},
                      {D::Line9D, -4000}},
                     {{D2::Line19, -3000},
                      {D2::Line24, 3000},
                      {D2::Line25, 5000},
                      {D2::Line28, 3000},
                      {D2::Line29, 2000},
                      {D2::Line30, 4000},
                      {D2::Line32, 3000},
                      {D2::Line33, 5000},
                      {D2::Line34, 0},
                      {D2::Line35, 0},
                      {D2::Line36, 4000}}},
        WorkedReturn{"short_term_loss_leaves_part_of_the_deduction",
                     {{F::FilingStatusCode, 1},
                      {F::ExemptionCount, 1},
                      {F::Line7, 40000},
                      {D::Line2D, -1000},
                      {D::Line9D, -4000}},
                     {{D2::Line19, -3000},
                      {D2::Line24, 3000},
                      {D2::Line25, 1000},
                      {D2::Line28, 3000},
                      {D2::Line29, 0},
                      {D2::Line30, 4000},
                      {D2::Line32, 3000},
                      {D2::Line33, 1000},
                      {D2::Line34, 2000},
                      {D2::Line35, 2000},
                      {D2::Line36, 2000}}},
        // The carryover worksheet starts from the taxable income before it
        // is raised to 0: interest of 1000 less a 3000 loss, the standard
        // deduction and an exemption is a loss of 7100, so none of the 3000
        // is used up and the whole short-term loss is carried to 1990.
        WorkedReturn{"carryover_from_a_taxable_loss_short_term",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {B::Line1, 1000}, {D::Line2D, -10000}},
                     {{F::Line13, -3000},
                      {F::Line32, -2000},
                      {F::Line37, 0},
                      {D2::Line20, -7100},
                      {D2::Line21, 3000},
                      {D2::Line22, 2000},
                      {D2::Line23, 0},
                      {D2::Line24, 0},
                      {D2::Line25, 10000},
                      {D2::Line27, 0},
                      {D2::Line28, 0},
                      {D2::Line29, 10000}}},
        WorkedReturn{"carryover_from_a_taxable_loss_long_term",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {B::Line1, 1000}, {D::Line9D, -10000}},
                     {{D2::Line20, -7100},
                      {D2::Line23, 0},
                      {D2::Line24, 0},
                      {D2::Line30, 10000},
                      {D2::Line32, 0},
                      {D2::Line34, 0},
                      {D2::Line35, 0},
                      {D2::Line36, 10000}}},
        // With a taxable income the deduction is used up as before.
        WorkedReturn{"carryover_with_wages_of_10000",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 10000}, {D::Line2D, -10000}},
                     {{F::Line37, 1900},
                      {D2::Line20, 1900},
                      {D2::Line21, 3000},
                      {D2::Line22, 2000},
                      {D2::Line23, 6900},
                      {D2::Line24, 3000},
                      {D2::Line25, 10000},
                      {D2::Line28, 3000},
                      {D2::Line29, 7000}}},
        // The 7.5% and 2% floors are 0 when Form 1040 line 32 is below 0.
        WorkedReturn{"negative_agi_takes_no_schedule_a_floor",
                     {{F::FilingStatusCode, 1},
                      {F::ExemptionCount, 1},
                      {F::Line19, -50000},
                      {A::Line1A, 1000},
                      {A::Line20, 500}},
                     {{F::Line32, -50000},
                      {A::Line3, 0},
                      {A::Line4, 1000},
                      {A::Line23, 0},
                      {A::Line24, 500},
                      {A::Line26, 1500},
                      {F::Line34, 3100},
                      {F::Line37, 0}}},
        // Line 66 keeps what was typed; the refund is 0, not negative.
        WorkedReturn{
            "refund_never_below_0",
            {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 20000}, {F::Line56, 3000}, {F::Line66, 5000}},
            {{F::Line38, 2239}, {F::Line64, 761}, {F::Line65, 0}, {F::Line66, 5000}, {F::Line67, 0}}},
    };
}

}  // namespace tax1989::testing
