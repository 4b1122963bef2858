// The typed tax tables against the 1989 law written out as the forms print it: schedules, the top range, deductions, parameters.
#include "model/TaxTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {
namespace {

// "$2,782.50" or "18,550" as the nearest 64-bit value, as a decimal text
// converts.
double Dollars(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',' && c != '$') digits.push_back(c);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    EXPECT_EQ(result.ptr, digits.data() + digits.size()) << "not an amount: " << text;
    return value;
}

// "28" of "28%" as the nearest 64-bit value of 0.28: both operands are
// exact, so the quotient is the correctly rounded decimal.
double Percent(const std::string& text) { return Dollars(text) / 100; }

// The 32-bit constant of a rate, widened.
double Widened(double rate) { return double(static_cast<float>(rate)); }

struct ScheduleAsPrinted {
    const char* name;
    FilingStatus status;
    // "If the amount on Form 1040, line 37, is": one line per range, then the
    // top range in the words of its worksheet.
    std::vector<std::string> lines;
};

const ScheduleAsPrinted Schedules[] = {
    {.name = "Schedule X, single",
     .status = FilingStatus::Single,
     .lines = {"over 0 but not over 18,550: 15% of the excess over 0",
               "over 18,550 but not over 44,900: $2,782.50 plus 28% of the excess over 18,550",
               "over 44,900 but not over 93,130: $10,160.50 plus 33% of the excess over 44,900",
               "over 93,130: $26,076.40 plus 28% of the excess, and 5% more of it up to $560 per exemption"}},
    {.name = "Schedule Y-1, married filing jointly",
     .status = FilingStatus::MarriedJoint,
     .lines = {"over 0 but not over 30,950: 15% of the excess over 0",
               "over 30,950 but not over 74,850: $4,642.50 plus 28% of the excess over 30,950",
               "over 74,850 but not over 155,320: $16,934.50 plus 33% of the excess over 74,850",
               "over 155,320: $43,489.60 plus 28% of the excess, and 5% more of it up to $560 per exemption"}},
    {.name = "Schedule Y-1, qualifying widow(er)",
     .status = FilingStatus::Widow,
     .lines = {"over 0 but not over 30,950: 15% of the excess over 0",
               "over 30,950 but not over 74,850: $4,642.50 plus 28% of the excess over 30,950",
               "over 74,850 but not over 155,320: $16,934.50 plus 33% of the excess over 74,850",
               "over 155,320: $43,489.60 plus 28% of the excess, and 5% more of it up to $560 per exemption"}},
    {.name = "Schedule Y-2, married filing separately",
     .status = FilingStatus::MarriedSeparate,
     .lines = {"over 0 but not over 15,475: 15% of the excess over 0",
               "over 15,475 but not over 37,425: $2,321.25 plus 28% of the excess over 15,475",
               "over 37,425 but not over 117,895: $8,467.25 plus 33% of the excess over 37,425",
               "over 117,895: $35,022.35 plus 28% of the excess, and 5% more of it up to $560 per exemption"}},
    {.name = "Schedule Z, head of household",
     .status = FilingStatus::HeadOfHousehold,
     .lines = {"over 0 but not over 24,850: 15% of the excess over 0",
               "over 24,850 but not over 64,200: $3,727.50 plus 28% of the excess over 24,850",
               "over 64,200 but not over 128,810: $14,745.50 plus 33% of the excess over 64,200",
               "over 128,810: $36,066.80 plus 28% of the excess, and 5% more of it up to $560 per exemption"}},
};

TEST(RateSchedules, AsTheFormPrintsThem) {
    const std::regex range(
        R"(over ([\d,]+) but not over ([\d,]+): (?:(\$[\d,.]+) plus )?([\d.]+)% of the excess over ([\d,]+))");
    const std::regex top(
        R"(over ([\d,]+): (\$[\d,.]+) plus ([\d.]+)% of the excess, and ([\d.]+)% more of it up to (\$[\d,]+) per exemption)");
    for (const ScheduleAsPrinted& printed : Schedules) {
        SCOPED_TRACE(printed.name);
        const RateSchedule& schedule = TaxTables1989.RateSchedules[static_cast<std::size_t>(printed.status)];
        ASSERT_EQ(printed.lines.size(), schedule.rows.size() + 1);
        for (std::size_t row = 0; row < schedule.rows.size(); ++row) {
            SCOPED_TRACE(printed.lines[row]);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(printed.lines[row], m, range));
            const double over = Dollars(m[1]);
            const double notOver = Dollars(m[2]);
            EXPECT_EQ(schedule.rows[row].lowerLimit, over);
            EXPECT_EQ(row + 1 < schedule.rows.size() ? schedule.rows[row + 1].lowerLimit : schedule.topLimit, notOver);
            EXPECT_EQ(schedule.rows[row].taxAtLowerLimit, m[3].matched ? Dollars(m[3]) : 0.0);
            EXPECT_EQ(schedule.rows[row].rate, Percent(m[4]));
            EXPECT_EQ(Dollars(m[5]), over) << "the excess is over the range's own lower limit";
        }
        SCOPED_TRACE(printed.lines.back());
        std::smatch m;
        ASSERT_TRUE(std::regex_match(printed.lines.back(), m, top));
        EXPECT_EQ(schedule.topLimit, Dollars(m[1]));
        EXPECT_EQ(schedule.topRangeBase, Dollars(m[2]));
        // The rates of the top range are 32-bit constants; the cap per
        // exemption is an amount of its own.
        EXPECT_EQ(TaxTables1989.Parameters.TopRangeRate, Widened(Percent(m[3])));
        EXPECT_EQ(TaxTables1989.Parameters.PhaseOutRate, Widened(Percent(m[4])));
        EXPECT_EQ(TaxTables1989.Parameters.PhaseOutPerExemption, Dollars(m[5]));
    }
}

// Entry 0 serves no filing status and holds nothing.
TEST(RateSchedules, NoScheduleBeforeSingle) { EXPECT_EQ(TaxTables1989.RateSchedules[0], RateSchedule{}); }

// The top range starts from the tax the last range gives at its limit, to
// the cent as the worksheet prints it.
TEST(RateSchedules, TopRangeBaseIsTheTaxAtTheTopLimitToTheCent) {
    for (const ScheduleAsPrinted& printed : Schedules) {
        const RateSchedule& schedule = TaxTables1989.RateSchedules[static_cast<std::size_t>(printed.status)];
        const double atLimit = TaxAtUpperLimit(schedule.rows.back(), schedule.topLimit);
        EXPECT_NEAR(schedule.topRangeBase, atLimit, 0.005) << printed.name;
    }
}

// Form 1040 line 34 and its chart for people 65 or older or blind, one
// line per filing status; the table carries the last amount on to four
// boxes where the form allows fewer.
TEST(StandardDeductions, AsTheChartPrintsThem) {
    struct Case {
        DeductionColumn column;
        std::string chart;
    };
    const Case cases[] = {
        {DeductionColumn::Single, "Single: $3,100; 1 box $3,850; 2 boxes $4,600"},
        {DeductionColumn::MarriedJointOrWidow,
         "Married filing jointly or Qualifying widow(er): $5,200; 1 box $5,800; 2 boxes $6,400; 3 boxes $7,000; "
         "4 boxes $7,600"},
        {DeductionColumn::MarriedSeparate,
         "Married filing separately: $2,600; 1 box $3,200; 2 boxes $3,800; 3 boxes $4,400; 4 boxes $5,000"},
        {DeductionColumn::HeadOfHousehold, "Head of household: $4,550; 1 box $5,300; 2 boxes $6,050"},
    };
    const std::regex amount(R"(\$([\d,]+))");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        std::vector<double> amounts;
        for (auto it = std::sregex_iterator(c.chart.begin(), c.chart.end(), amount); it != std::sregex_iterator(); ++it)
            amounts.push_back(Dollars((*it)[1]));
        ASSERT_FALSE(amounts.empty());
        const StandardDeductionRow& row = TaxTables1989.StandardDeductionTable[static_cast<std::size_t>(c.column)];
        EXPECT_EQ(row.column, c.column);
        for (std::size_t boxes = 0; boxes < row.byBoxCount.size(); ++boxes)
            EXPECT_EQ(row.byBoxCount[boxes], amounts[std::min(boxes, amounts.size() - 1)]) << boxes << " boxes";
    }
}

// Every figure the computation applies in place, in the words of the line
// it belongs to. A rate is the 32-bit constant of its percentage.
TEST(TaxParameters, AsTheFormsStateThem) {
    struct Case {
        const char* where;
        double value;
        std::string figure;  // "$400", "-$3,000" or "7.5%"
    };
    const TaxParameters& law = TaxTables1989.Parameters;
    const Case cases[] = {
        {"Schedule C line 25c: 20% of line 25b", law.MealsDisallowedRate, "20%"},
        {"Schedule A line 3: 7.5% of Form 1040 line 32", law.MedicalFloorRate, "7.5%"},
        {"Schedule A line 12b: 20% of line 12a", law.PersonalInterestRate, "20%"},
        {"Schedule A line 23: 2% of Form 1040 line 32", law.MiscFloorRate, "2%"},
        {"Schedule D line 19: a loss of at most $3,000", law.CapitalLossLimit, "-$3,000"},
        {"Schedule D line 19: at most $1,500 if married filing separately", law.SeparateCapitalLossLimit, "-$1,500"},
        {"Schedule SE: not filed below $400 of net earnings", law.SeMinimumEarnings, "$400"},
        {"Schedule SE line 4: the wage base", law.SeWageBase, "$48,000"},
        {"Form 1040 line 38: the tax table below $50,000", law.TaxTableCeiling, "$50,000"},
        {"tax table: rows $25 wide below $3,000", law.NarrowRowLimit, "$3,000"},
        {"tax table: rows $25 wide", law.NarrowRowWidth, "$25"},
        {"tax table: rows $50 wide from $3,000", law.WideRowWidth, "$50"},
        {"tax table: no tax below $5", law.NoTaxBelow, "$5"},
        {"tax table: $2 from $5", law.SmallestRowTax, "$2"},
        {"tax table: the $2 row ends at $15", law.SmallestRowLimit, "$15"},
        {"tax table: $3 from $15", law.SecondRowTax, "$3"},
        {"tax table: the $3 row ends at $25", law.SecondRowLimit, "$25"},
        {"Form 1040 line 36: $2,000 per exemption", law.ExemptionAmount, "$2,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::string figure = c.figure;
        const bool negative = figure.front() == '-';
        if (negative) figure.erase(0, 1);
        double expected =
            figure.back() == '%' ? Widened(Percent(figure.substr(0, figure.size() - 1))) : Dollars(figure);
        if (negative) expected = -expected;
        EXPECT_EQ(c.value, expected);
    }
}

}  // namespace
}  // namespace tax1989
