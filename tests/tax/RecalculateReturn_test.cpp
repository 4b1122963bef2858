// Worked returns through the recalculation, and its purity over generated returns.
#include "tax/RecalculateReturn.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "model/LineNames.h"
#include "support/GeneratedReturns.h"
#include "tax/LoadedTables.h"
#include "tax/TaxOnIncome.h"
#include "model/Templates.h"
#include "tax/WorkedReturns.h"

namespace tax1989 {
namespace {

const TaxTables& Tables() { return testing::Loaded().tax; }

using testing::Line;
using testing::WorkedReturn;

LineValues Recalculated(const std::vector<Line>& typed) {
    LineValues values{};
    for (const Line& line : typed) values[line.index] = line.amount;
    RecalculateReturn(values, Tables());
    return values;
}

void ExpectLines(const LineValues& values, const std::vector<Line>& expected) {
    const LineCatalogue& catalogue = testing::Loaded().catalogue;
    for (const Line& line : expected)
        EXPECT_DOUBLE_EQ(values[line.index], line.amount)
            << "[" << line.index << "] line" << catalogue[line.index].numberText << " " << catalogue[line.index].label;
}

class WorkedReturns : public ::testing::TestWithParam<WorkedReturn> {};

TEST_P(WorkedReturns, GiveTheComputedLines) { ExpectLines(Recalculated(GetParam().typed), GetParam().expected); }

std::string FixtureName(const ::testing::TestParamInfo<WorkedReturn>& info) { return info.param.name; }

namespace F = Form1040;
namespace A = ScheduleA;
namespace B = ScheduleB;
namespace C = ScheduleC;
namespace D = ScheduleD;
namespace D2 = ScheduleDPage2;
namespace E = ScheduleE;
namespace SE = ScheduleSE;

// Wages of 40000 and one exemption: with the 5200 joint deduction the
// taxable income is 32800 and the joint tax 5168; single's 3100 gives 34900.
std::vector<Line> Wages40000(double status, std::initializer_list<Line> more = {}) {
    std::vector<Line> typed{{F::FilingStatusCode, status}, {F::ExemptionCount, 1}, {F::Line7, 40000}};
    typed.insert(typed.end(), more);
    return typed;
}

INSTANTIATE_TEST_SUITE_P(
    Form1040, WorkedReturns,
    ::testing::Values(
        WorkedReturn{"wages_only_single",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 30000}},
                     {{F::Line23, 30000},
                      {F::Line31, 30000},
                      {F::Line32, 30000},
                      {F::Line34, 3100},
                      {F::Line35, 26900},
                      {F::Line36, 2000},
                      {F::Line37, 24900},
                      {F::Line38, 4568},
                      {F::Line40, 4568},
                      {F::Line47, 4568},
                      {F::Line53, 4568},
                      {F::Line55, 4568},
                      {F::Line63, 0},
                      {F::Line64, 0},
                      {F::Line65, 0},
                      {F::Line67, 4568}}},
        WorkedReturn{"tax_exempt_interest_is_not_income",
                     {{F::FilingStatusCode, 1}, {F::Line7, 10000}, {F::Line8B, 5000}},
                     {{F::Line23, 10000}, {F::Line31, 10000}}},
        WorkedReturn{"adjustments_and_other_income",
                     {{F::FilingStatusCode, 1},
                      {F::Line7, 20000},
                      {F::Line15, 11},
                      {F::Line16B, 13},
                      {F::Line21B, 17},
                      {F::Line22, 7},
                      {F::Line24, 1000},
                      {F::Line29, 500}},
                     {{F::Line23, 20048}, {F::Line30, 1500}, {F::Line31, 18548}, {F::Line32, 18548}}},
        WorkedReturn{
            "agi_below_the_deduction",
            {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 2000}},
            {{F::Line34, 3100}, {F::Line35, 0}, {F::Line36, 2000}, {F::Line37, 0}, {F::Line38, 0}, {F::Line67, 0}}},
        WorkedReturn{"exemptions_25_become_20",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, 25}, {F::Line7, 100000}},
                     {{F::ExemptionCount, 20}, {F::Line36, 40000}, {F::Line37, 56900}, {F::Line38, 14120.5}}},
        WorkedReturn{"negative_exemptions_stay",
                     {{F::FilingStatusCode, 1}, {F::ExemptionCount, -1}, {F::Line7, 10000}},
                     {{F::ExemptionCount, -1}, {F::Line36, -2000}, {F::Line37, 8900}}},
        WorkedReturn{"age_count_out_of_range_becomes_0",
                     {{OffPage::AgeCount, 3}, {F::FilingStatusCode, 1}},
                     {{OffPage::AgeCount, 0}}},
        WorkedReturn{
            "payments_equal_to_tax",
            {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 30000}, {F::Line56, 4568}, {F::Line66, 100}},
            {{F::Line55, 4568}, {F::Line63, 4568}, {F::Line64, 0}, {F::Line65, 0}, {F::Line66, 0}, {F::Line67, 0}}},
        WorkedReturn{
            "overpayment_500_with_800_applied_to_1990",
            {{F::FilingStatusCode, 1}, {F::ExemptionCount, 1}, {F::Line7, 30000}, {F::Line56, 5068}, {F::Line66, 800}},
            {{F::Line63, 5068}, {F::Line64, 500}, {F::Line65, 0}, {F::Line66, 800}, {F::Line67, 0}}},
        WorkedReturn{"credits_and_other_taxes",
                     {{F::FilingStatusCode, 1},
                      {F::ExemptionCount, 1},
                      {F::Line7, 30000},
                      {F::Line39, 32},
                      {F::Line41, 100},
                      {F::Line45, 5000},
                      {F::Line49, 10},
                      {F::Line52, 20},
                      {F::Line54, 3},
                      {F::Line57, 1},
                      {F::Line60, 2},
                      {F::Line61, 4},
                      {F::Line62, 8}},
                     // The credits leave line 47 at 0; the other taxes are owed in full.
                     {{F::Line40, 4600},
                      {F::Line46, 5100},
                      {F::Line47, 0},
                      {F::Line53, 30},
                      {F::Line55, 33},
                      {F::Line63, 15},
                      {F::Line64, 0},
                      {F::Line65, 0},
                      {F::Line67, 18}}}),
    FixtureName);

// The status is corrected when outside 1 to 5; the deduction column and the
// schedule each round it, ties to even.
INSTANTIATE_TEST_SUITE_P(
    FilingStatus, WorkedReturns,
    ::testing::Values(
        WorkedReturn{
            "status_0_becomes_2", Wages40000(0), {{F::FilingStatusCode, 2}, {F::Line34, 5200}, {F::Line38, 5168}}},
        WorkedReturn{
            "status_6_becomes_2", Wages40000(6), {{F::FilingStatusCode, 2}, {F::Line34, 5200}, {F::Line38, 5168}}},
        WorkedReturn{"status_minus_1_becomes_2",
                     Wages40000(-1),
                     {{F::FilingStatusCode, 2}, {F::Line34, 5200}, {F::Line38, 5168}}},
        WorkedReturn{
            "status_5_4_becomes_2", Wages40000(5.4), {{F::FilingStatusCode, 2}, {F::Line34, 5200}, {F::Line38, 5168}}},
        // Column 3.6 rounds to 4, the widow's, which is joint's 5200, and the
        // schedule 4.6 to 5 (head of household's deduction would give a tax of
        // 5350, its schedule 5961).
        WorkedReturn{"status_4_6_stays_and_takes_widow",
                     Wages40000(4.6),
                     {{F::FilingStatusCode, 4.6}, {F::Line34, 5200}, {F::Line38, 5168}}},
        // Column 0.5 rounds to 0, single's 3100, but the schedule 1.5 to 2: joint's
        // tax on 34900 (single's would be 7368).
        WorkedReturn{"status_1_5_single_deduction_joint_schedule",
                     Wages40000(1.5),
                     {{F::FilingStatusCode, 1.5}, {F::Line34, 3100}, {F::Line37, 34900}, {F::Line38, 5756}}},
        WorkedReturn{"head_of_household", Wages40000(4), {{F::Line34, 4550}, {F::Line37, 33450}, {F::Line38, 6143}}},
        WorkedReturn{"married_separate", Wages40000(3), {{F::Line34, 2600}, {F::Line37, 35400}}}),
    FixtureName);

// Box counts on line 33A, with the joint column 5200, 5800, 6400, 7000, 7600.
INSTANTIATE_TEST_SUITE_P(
    BoxCount, WorkedReturns,
    ::testing::Values(
        WorkedReturn{"boxes_2_joint", Wages40000(2, {{F::Line33A, 2}}), {{F::Line34, 6400}}},
        WorkedReturn{"boxes_2_widow_as_joint", Wages40000(5, {{F::Line33A, 2}}), {{F::Line34, 6400}}},
        WorkedReturn{"boxes_5_become_0", Wages40000(2, {{F::Line33A, 5}}), {{F::Line33A, 0}, {F::Line34, 5200}}},
        WorkedReturn{"boxes_4_4_become_0", Wages40000(2, {{F::Line33A, 4.4}}), {{F::Line33A, 0}, {F::Line34, 5200}}},
        WorkedReturn{
            "boxes_3_5_stay_and_count_4", Wages40000(2, {{F::Line33A, 3.5}}), {{F::Line33A, 3.5}, {F::Line34, 7600}}},
        WorkedReturn{"boxes_2_5_count_2", Wages40000(2, {{F::Line33A, 2.5}}), {{F::Line33A, 2.5}, {F::Line34, 6400}}},
        WorkedReturn{"boxes_below_0_take_no_box_amount",
                     Wages40000(2, {{F::Line33A, -1}}),
                     {{F::Line33A, -1}, {F::Line34, 5200}}},
        WorkedReturn{"single_boxes_capped_at_4600", Wages40000(1, {{F::Line33A, 4}}), {{F::Line34, 4600}}},
        WorkedReturn{"itemized_above_standard_stays",
                     Wages40000(2, {{A::Line25, 9000}, {F::Line33A, 2}}),
                     {{A::Line26, 9000}, {F::Line34, 9000}}}),
    FixtureName);

INSTANTIATE_TEST_SUITE_P(
    Schedules, WorkedReturns,
    ::testing::Values(
        // Meals count at their line 25D amount: 80% of 25B, with the widened 0.2.
        WorkedReturn{"schedule_c_meals",
                     {{C::Line1, 5200}, {C::Line2, 200}, {C::Line4, 1000}, {C::Line6, 1000}, {C::Line25B, 1000}},
                     {{C::Line3, 5000},
                      {C::Line5, 4000},
                      {C::Line7, 5000},
                      {C::Line25C, 200.00000298023224},
                      {C::Line25D, 799.9999970197678},
                      {C::Line29, 799.9999970197678},
                      {C::Line30, 4200.000002980232},
                      {F::Line12, 4200.000002980232},
                      {SE::Line2, 4200.000002980232}}},
        WorkedReturn{"schedule_b_interest_and_dividends",
                     {{B::Line1, 100}, {B::Line2, 50}, {B::Line4, 300}, {B::Line6, 20}, {B::Line7, 10}},
                     {{B::Line3, 150},
                      {B::Line5, 300},
                      {B::Line8, 30},
                      {B::Line9, 270},
                      {F::Line8A, 150},
                      {F::Line9, 270},
                      {F::Line23, 420}}},
        WorkedReturn{
            "schedule_e_rents",
            {{E::Line4, 12000}, {E::Line5, 500}, {E::Line6, 100}, {E::Line19, 200}, {E::Line21, 1000}, {E::Line28, 50}},
            {{E::Line20, 300}, {E::Line22, 1300}, {E::Line27, 11200}, {E::Line29, 11250}, {F::Line18, 11250}}},
        // The medical and miscellaneous floors use the widened 0.075 and 0.02.
        WorkedReturn{"schedule_a_itemized",
                     {{F::FilingStatusCode, 1},
                      {F::Line7, 50000},
                      {A::Line1A, 9000},
                      {A::Line1B, 1000},
                      {A::Line5, 3000},
                      {A::Line12A, 1000},
                      {A::Line20, 1500},
                      {A::Line21, 500}},
                     {{A::Line2, 10000},
                      {A::Line3, 3750.000149011612},
                      {A::Line4, 6249.999850988388},
                      {A::Line8, 3000},
                      {A::Line12B, 200.00000298023224},
                      {A::Line13, 200.00000298023224},
                      {A::Line22, 2000},
                      {A::Line23, 999.9999776482582},
                      {A::Line24, 1000.0000223517418},
                      {A::Line26, 10449.999876320362},
                      {F::Line34, 10449.999876320362}}},
        WorkedReturn{"schedule_a_floors_at_0",
                     {{F::FilingStatusCode, 1}, {F::Line7, 50000}, {A::Line1A, 100}, {A::Line20, 100}},
                     {{A::Line4, 0}, {A::Line24, 0}, {A::Line26, 0}, {F::Line34, 3100}}},
        WorkedReturn{
            "schedule_d_page_2_lines_40_to_46",
            {{F::Line15, 11}, {F::Line16B, 13}, {F::Line21B, 17}, {F::Line22, 7}, {D2::Line44, 19}, {D2::Line45, 23}},
            {{D2::Line40, 7}, {D2::Line41, 11}, {D2::Line42, 13}, {D2::Line43, 17}, {D2::Line46, 83}}}),
    FixtureName);

// Self-employment tax from 400 of net earnings, below the 48000 wage base.
INSTANTIATE_TEST_SUITE_P(
    ScheduleSE, WorkedReturns,
    ::testing::Values(
        // 13.02% of 450 is 58.59 to the cent, on line 9 and on line 48.
        WorkedReturn{"se_profit_450",
                     {{C::Line1, 450}},
                     {{SE::Line2, 450},
                      {SE::Line3, 450},
                      {SE::Line4, 48000},
                      {SE::Line6, 48000},
                      {SE::Line7, 450},
                      {SE::Line9, 58.59},
                      {F::Line48, 58.59},
                      {F::Line53, 58.59}}},
        WorkedReturn{"se_farm_and_wages",
                     {{C::Line1, 30000}, {SE::Line1, 5000}, {SE::Line5, 20000}},
                     {{SE::Line3, 35000}, {SE::Line4, 48000}, {SE::Line6, 28000}, {SE::Line7, 28000}}},
        WorkedReturn{
            "se_profit_399_not_worked",
            {{C::Line1, 399}},
            {{SE::Line3, 399}, {SE::Line4, 0}, {SE::Line6, 0}, {SE::Line7, 0}, {SE::Line9, 0}, {F::Line48, 0}}},
        WorkedReturn{"se_wages_above_the_base",
                     {{C::Line1, 1000}, {SE::Line5, 50000}},
                     {{SE::Line4, 48000}, {SE::Line6, 0}, {SE::Line7, 0}, {SE::Line9, 0}, {F::Line48, 0}}},
        // Wages typed far below 0 leave line 7 beyond what integer cents hold.
        WorkedReturn{"se_line_7_of_200_billion",
                     {{C::Line1, 2e11}, {SE::Line5, -1e12}},
                     {{SE::Line6, 1.000000048e12}, {SE::Line7, 2e11}, {SE::Line9, 2.604e10}, {F::Line48, 2.604e10}}}),
    FixtureName);

// Net capital gain or loss to Form 1040 line 13; a loss beyond the limit
// is cut and carried over.
INSTANTIATE_TEST_SUITE_P(
    CapitalLoss, WorkedReturns,
    ::testing::Values(WorkedReturn{"gain_250",
                                   {{D::Line2A, 200}, {D::Line9A, 50}},
                                   {{D::Line2C, 200},
                                    {D::Line8, 200},
                                    {D::Line9C, 50},
                                    {D::Line17, 50},
                                    {D2::Line18, 250},
                                    {D2::Line19, 0},
                                    {F::Line13, 250},
                                    {D2::Line27, 0},
                                    {D2::Line31, 0}}},
                      WorkedReturn{
                          "sums_leave_out_lines_1_2a_2b_and_count_the_rest",
                          {{D::Line1, 999},
                           {D::Line2A, 100},
                           {D::Line2B, 10},
                           {D::Line6, 1},
                           {D::Line9A, 200},
                           {D::Line9B, 20},
                           {D::Line15, 2}},
                          {{D::Line2C, 110}, {D::Line8, 111}, {D::Line9C, 220}, {D::Line17, 222}, {D2::Line18, 333}}},
                      WorkedReturn{"loss_100_inside_the_limit",
                                   {{F::FilingStatusCode, 1}, {D::Line2A, -100}},
                                   {{D2::Line18, -100},
                                    {D2::Line19, -100},
                                    {F::Line13, -100},
                                    {D2::Line27, -100},
                                    {D2::Line28, 0},
                                    {D2::Line29, -100},
                                    {D2::Line30, 0},
                                    {D2::Line31, -100},
                                    {D2::Line20, 0},
                                    {D2::Line24, 0},
                                    {D2::Line25, 0},
                                    {D2::Line36, 0}}},
                      WorkedReturn{"loss_with_d1_long_term_amounts",
                                   {{F::FilingStatusCode, 1},
                                    {D::Line2A, -700},
                                    {D::Line9B, 200},
                                    {F::Line21B, 5},
                                    {C::Line1, 9},
                                    {OffPage::CarriedToScheduleDPage2Line33, 3}},
                                   {{D2::Line18, -500},
                                    {D2::Line19, -500},
                                    {D2::Line27, -500},
                                    {D2::Line28, 200},
                                    {D2::Line29, -300},
                                    {D2::Line30, 0},
                                    {D2::Line31, -300},
                                    {D2::Line32, 5},
                                    {D2::Line33, 3},
                                    {D2::Line34, 9}}},
                      WorkedReturn{"short_term_loss_beyond_3000_single",
                                   Wages40000(1, {{D::Line2A, -5000}}),
                                   {{D2::Line18, -5000},
                                    {D2::Line19, -3000},
                                    {F::Line13, -3000},
                                    {F::Line23, 37000},
                                    {F::Line37, 31900},
                                    {D2::Line20, 31900},
                                    {D2::Line21, 3000},
                                    {D2::Line22, 2000},
                                    {D2::Line23, 36900},
                                    {D2::Line24, 3000},
                                    {D2::Line25, 5000},
                                    {D2::Line26, 0},
                                    {D2::Line27, 3000},
                                    {D2::Line28, 3000},
                                    {D2::Line29, 2000},
                                    {D2::Line30, 0},
                                    {D2::Line31, -3000},
                                    {D2::Line35, 0},
                                    {D2::Line36, 0}}},
                      WorkedReturn{"long_term_loss_beyond_1500_separate",
                                   Wages40000(3, {{D::Line9A, -5000}}),
                                   {{D2::Line18, -5000}, {D2::Line19, -1500}, {F::Line13, -1500}, {F::Line23, 38500},
                                    {F::Line37, 33900},  {D2::Line20, 33900}, {D2::Line21, 1500}, {D2::Line22, 2000},
                                    {D2::Line23, 37400}, {D2::Line24, 1500},  {D2::Line25, 0},    {D2::Line26, 0},
                                    {D2::Line27, -1500}, {D2::Line29, -1500}, {D2::Line30, 5000}, {D2::Line31, 0},
                                    {D2::Line32, 1500},  {D2::Line33, 0},     {D2::Line34, 1500}, {D2::Line35, 1500},
                                    {D2::Line36, 3500}}},
                      // The status is tested before the page 1 correction: 6 is not 3.
                      WorkedReturn{"status_6_takes_the_3000_limit",
                                   Wages40000(6, {{D::Line2A, -5000}}),
                                   {{D2::Line19, -3000}, {F::Line13, -3000}, {F::FilingStatusCode, 2}}}),
    FixtureName);

INSTANTIATE_TEST_SUITE_P(FormRules, WorkedReturns, ::testing::ValuesIn(testing::FormRuleReturns()), FixtureName);

// Computed lines as an earlier run or a loaded file left them, with no loss
// and no self-employment tax this time: nothing of them survives.
TEST(RecalculateReturn, StaleComputedLinesDoNotSurvive) {
    std::vector<Line> typed{{C::Line1, 399}};
    for (int line : {SE::Line4, SE::Line6, SE::Line7, SE::Line9, F::Line48}) typed.push_back({line, 999});
    for (int line = D2::Line20; line <= D2::Line36; ++line) typed.push_back({line, 999});
    const LineValues values = Recalculated(typed);
    for (int line : {SE::Line4, SE::Line6, SE::Line7, SE::Line9, F::Line48, F::Line53})
        EXPECT_EQ(values[line], 0) << line;
    for (int line = D2::Line20; line <= D2::Line36; ++line) EXPECT_EQ(values[line], 0) << line;
}

// As the form pages show them: line 9, 1607.406234, and line 48, the
// nearest cent, both show 1607.41; 160.6668 shows and carries as 160.67.
TEST(RecalculateReturn, SelfEmploymentTaxGoesToLine48AsTheFormShowsIt) {
    for (const auto& [earnings, shown] : {std::pair{12345.67, "  1607.41"}, std::pair{1234.0, "   160.67"}}) {
        const LineValues values = Recalculated({{C::Line1, earnings}});
        EXPECT_EQ(FormatTemplate("######.##", {values[SE::Line9]}).bytes(), shown) << earnings;
        EXPECT_EQ(FormatTemplate("######.##", {values[F::Line48]}).bytes(), shown) << earnings;
    }
}

// Every whole dollar of earnings the tax applies to, against 13.02% worked
// in integers: line 9 is the nearest double to the exact product, so the
// shortest text that reads back as line 9 is the product's decimals; line 48
// is the product to the nearest cent, half a cent up.
TEST(RecalculateReturn, SelfEmploymentTaxOfEveryWholeDollarIsExact) {
    for (std::int64_t dollars = 400; dollars <= 48000; ++dollars) {
        const LineValues values = Recalculated({{SE::Line1, static_cast<double>(dollars)}});
        // The tax in hundredths of a cent, exactly.
        const std::int64_t hundredthsOfCents = dollars * 1302;
        std::string decimals = std::to_string(10000 + hundredthsOfCents % 10000).substr(1);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        const std::string exact = std::to_string(hundredthsOfCents / 10000) + (decimals.empty() ? "" : "." + decimals);
        std::array<char, 32> shortest{};
        char* end = std::to_chars(shortest.data(), shortest.data() + shortest.size(), values[SE::Line9]).ptr;
        ASSERT_EQ(std::string(shortest.data(), end), exact) << dollars;
        const std::int64_t nearestCents = (hundredthsOfCents + 50) / 100;
        ASSERT_EQ(values[F::Line48], static_cast<double>(nearestCents) / 100) << dollars;
    }
}

// The figure the form shows for an amount, read back: "23600.00" for
// 23599.99998658895.
double AsShown(double amount) {
    const auto formatted = FormatTemplate("###########.##", {amount});
    const std::string text(formatted.bytes());
    const std::size_t first = text.find_first_not_of(' ');
    double shown = 0;
    std::from_chars(text.data() + first, text.data() + text.size(), shown);
    return shown;
}

// Whole-dollar itemizers of every status: the 7.5%, 20% and 2% rates are
// 32-bit constants, so line 37 often lies a hair off the figure shown. The
// tax is always that of the figure shown, never of the row below it.
TEST(RecalculateReturn, TaxOfItemizersIsTheTaxOfLine37AsShown) {
    std::mt19937 random(19890601);
    auto draw = [&random](int low, int high) {
        return static_cast<double>(std::uniform_int_distribution<int>(low, high)(random));
    };
    int offTheShownFigure = 0;
    for (int n = 0; n < 20'000; ++n) {
        const LineValues values = Recalculated({{F::FilingStatusCode, draw(1, 5)},
                                                {F::ExemptionCount, draw(0, 6)},
                                                {F::Line7, draw(10'000, 120'000)},
                                                {A::Line1A, draw(0, 8'000)},
                                                {A::Line9A, draw(0, 8'000)},
                                                {A::Line12A, draw(0, 8'000)},
                                                {A::Line20, draw(0, 8'000)},
                                                {A::Line21, draw(0, 8'000)}});
        const double shown = AsShown(values[F::Line37]);
        if (shown != values[F::Line37]) ++offTheShownFigure;
        const double tax = TaxOnIncome(shown, values[F::FilingStatusCode], values[F::ExemptionCount], Tables());
        ASSERT_EQ(values[F::Line38], tax < 0 ? 0 : tax)
            << "return " << n << ": line 37 " << values[F::Line37] << " shown as " << shown;
    }
    // The sweep meets the returns the rule is for.
    EXPECT_GT(offTheShownFigure, 100);
}

TEST(RecalculateReturn, ProfitFallingBelow400ClearsTheSelfEmploymentTax) {
    LineValues values{};
    values[C::Line1] = 450;
    RecalculateReturn(values, Tables());
    ASSERT_GT(values[F::Line48], 0);
    values[C::Line1] = 399;
    RecalculateReturn(values, Tables());
    for (int line : {SE::Line4, SE::Line6, SE::Line7, SE::Line9, F::Line48}) EXPECT_EQ(values[line], 0) << line;
}

using testing::GeneratedReturn;

TEST(RecalculateReturn, IsAPureFunctionOfTheInputLines) {
    const LineCatalogue& catalogue = testing::Loaded().catalogue;
    std::mt19937 random(19890415);
    for (int n = 0; n < 3000; ++n) {
        LineValues first = GeneratedReturn(random);
        // The same typed lines with every computed line at 0.
        LineValues fresh = first;
        for (int line = 0; line < catalogue.lineCount; ++line)
            if (catalogue[line].computed != 0) fresh[line] = 0;
        RecalculateReturn(first, Tables());
        RecalculateReturn(fresh, Tables());
        LineValues second = first;
        RecalculateReturn(second, Tables());
        for (int line = 0; line <= catalogue.lineCount; ++line) {
            ASSERT_EQ(second[line], first[line]) << "return " << n << ": a second run changed [" << line << "]";
            ASSERT_EQ(fresh[line], first[line])
                << "return " << n << ": [" << line << "] depends on earlier computed lines";
        }
    }
}

// Form 1040 line 38 is TaxOnIncome of line 37, raised to 0 when negative.
TEST(RecalculateReturn, TaxIsTheTaxOnLine37) {
    std::mt19937 random(1989);
    for (int n = 0; n < 500; ++n) {
        LineValues values = GeneratedReturn(random);
        RecalculateReturn(values, Tables());
        const double tax =
            TaxOnIncome(values[F::Line37], values[F::FilingStatusCode], values[F::ExemptionCount], Tables());
        ASSERT_EQ(values[F::Line38], tax < 0 ? 0 : tax) << "return " << n;
    }
}

}  // namespace
}  // namespace tax1989
