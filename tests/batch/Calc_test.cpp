// calc's pieces: the header's columns, a row into a return, and the amounts' shortest texts.
#include "batch/Calc.h"
#include "batch/ReturnListing.h"
#include "model/LineNames.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace tax1989 {
namespace {

std::string Written(double value) {
    char text[64];
    return std::string(text, WriteShortestAmount(text, text + sizeof text, value));
}

std::string Standard(double value) {
    if (value == 0) return "0";
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The quick path for whole cents writes what the general shortest
// conversion writes, the exponent form included where it is shorter.
TEST(WriteShortestAmount, IsTheStandardShortestText) {
    const double fixed[] = {0.0,
                            -0.0,
                            1,
                            -1,
                            0.05,
                            -0.05,
                            0.5,
                            12.5,
                            15037.25,
                            100000,
                            -1e5,
                            1200000,
                            1e14,
                            1e15,
                            1e16,
                            999999999999999.9,
                            1e13 - 0.01,
                            9999999999999.99,
                            0.1 + 0.2,
                            1.0 / 3,
                            2389,
                            1e-7,
                            123.456,
                            4.35e-22,
                            1.7976931348623157e308,
                            0.07500000298023224};
    for (const double value : fixed) EXPECT_EQ(Written(value), Standard(value)) << Standard(value);
    std::mt19937_64 random(1989);
    for (int k = 0; k < 100000; ++k) {
        const auto cents = static_cast<long long>(random() % 2'000'000'000'000'000ULL) - 1'000'000'000'000'000LL;
        const int shift = static_cast<int>(random() % 16);
        double value = static_cast<double>(cents) / 100;
        for (int s = 0; s < shift; ++s) value /= 10;
        if (k % 3 == 0) value = static_cast<double>(cents % 100000000) * 0.01;  // a product, not a quotient
        if (k % 7 == 0) std::memcpy(&value, &cents, sizeof value);  // any bits at all
        if (value != value) continue;
        EXPECT_EQ(Written(value), Standard(value)) << Standard(value);
    }
}

// The quick path of --cents writes what the field's own rounding writes,
// near half cents too, where it must give way.
TEST(AmountText, AtTheCentsIsTheFieldsText) {
    std::mt19937_64 random(1989);
    const double offsets[] = {0, 1e-5, -1e-5, 1.0001e-5, -1.0001e-5, 0.9999e-5, -0.9999e-5, 0.003, 0.0049, 0.0051};
    for (int k = 0; k < 200000; ++k) {
        const auto halfCents = static_cast<long long>(random() % 4'000'000'000'000ULL) - 2'000'000'000'000LL;
        double value = static_cast<double>(halfCents) / 200 + offsets[random() % std::size(offsets)];
        if (k % 3 == 0) value = std::nextafter(value, k % 2 ? 1e300 : -1e300);
        if (k % 5 == 0) value /= static_cast<double>(1ULL << (random() % 40));
        if (k % 11 == 0) value *= 1e6;  // past the quick path
        ASSERT_EQ(AmountText(value, AmountForm::Cents), CentsText(value)) << Standard(value);
    }
    for (const double value : {0.0, -0.0, -1e-9, 9999999999.995, -9999999999.995, 1e10, 1e300})
        EXPECT_EQ(AmountText(value, AmountForm::Cents), CentsText(value)) << Standard(value);
    // Not finite, either form is the shortest text, as calc has always written it.
    EXPECT_EQ(AmountText(HUGE_VAL, AmountForm::Cents), "inf");
    EXPECT_EQ(AmountText(-HUGE_VAL, AmountForm::Cents), "-inf");
    EXPECT_EQ(AmountText(28343.50001330823, AmountForm::Shortest), "28343.50001330823");
}

// A row at the cents is each amount's AmountText, whether every amount fits
// the quick path or one needs the long one.
TEST(AppendCalcRow, AtTheCentsWritesEachAmountsText) {
    const std::vector<int> lines{3, 4, 5};
    for (const std::vector<double>& amounts :
         {std::vector<double>{21000.125, -0.001, 2.675}, std::vector<double>{1e12 + 0.125, 0.0049999, -1e300},
          std::vector<double>{HUGE_VAL, 0, -0.125}}) {
        LineValues values{};
        std::string expected = "smith";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            values[static_cast<std::size_t>(lines[k])] = amounts[k];
            expected += "," + AmountText(amounts[k], AmountForm::Cents);
        }
        std::string out;
        AppendCalcRow(out, {.lines = lines, .hasId = true, .amounts = AmountForm::Cents}, "smith", values);
        EXPECT_EQ(out, expected + "\r\n");
    }
}

TEST(ReadCalcHeader, NamesEachColumn) {
    struct Case {
        std::string name;
        std::vector<std::string_view> cells;
        std::vector<int> lines;
        bool hasId;
        std::string problem;
    };
    const Case cases[] = {
        {.name = "names, indices and the id",
         .cells = {"f1040_7", "id", "39", "end"},
         .lines = {3, CalcColumns::IdColumn, 39, 255},
         .hasId = true,
         .problem = ""},
        {.name = "no columns at all", .cells = {""}, .lines = {}, .hasId = false, .problem = "unknown column \"\""},
        {.name = "names and the id in any case, as --lines takes them",
         .cells = {"F1040_7", "ID", "Sch_SE_9"},
         .lines = {3, CalcColumns::IdColumn, 242},
         .hasId = true,
         .problem = ""},
        {.name = "a name in another case is still the same line",
         .cells = {"f1040_7", "F1040_7"},
         .lines = {},
         .hasId = false,
         .problem = "line f1040_7 given twice"},
        {.name = "a cell in a message is cut at a character, its bytes kept for the message's escapes",
         .cells = {std::string_view("\x1b[2J\r\xe2\x80\xae\xff abcdefghijklmnopqrstuvwxyz012\xc3\xa9z")},
         .lines = {},
         .hasId = false,
         .problem = "unknown column \"\x1b[2J\r\xe2\x80\xae\xff abcdefghijklmnopqrstuvwxyz012...\""},
        {.name = "the id twice",
         .cells = {"id", "3", "id"},
         .lines = {},
         .hasId = false,
         .problem = "column \"id\" given twice"},
        {.name = "a line by name and by index",
         .cells = {"f1040_38", "39"},
         .lines = {},
         .hasId = false,
         .problem = "line f1040_38 given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcHeader header = ReadCalcHeader(c.cells);
        EXPECT_EQ(header.problem, c.problem);
        EXPECT_EQ(header.columns.lines, c.lines);
        EXPECT_EQ(header.columns.hasId, c.hasId);
    }
}

TEST(ReadCalcRow, ReadsEachCellAsAReturnFileValue) {
    const CalcColumns columns{.lines = {CalcColumns::IdColumn, 3, 4, 107}, .hasId = true};
    struct Case {
        std::string name;
        std::vector<std::string_view> cells;
        double wages;
        double interest;
        std::string problem;
    };
    const Case cases[] = {
        {.name = "plain and exponent forms",
         .cells = {"a", "12345.67", "1.5D+02", "-7e-1"},
         .wages = 12345.67,
         .interest = 150,
         .problem = ""},
        {.name = "empty and missing cells are 0", .cells = {"a", ""}, .wages = 0, .interest = 0, .problem = ""},
        {.name = "a sign alone is 0, as in a return file",
         .cells = {"a", "-", "+"},
         .wages = 0,
         .interest = 0,
         .problem = ""},
        {.name = "text after the number",
         .cells = {"a", "12AB"},
         .wages = 0,
         .interest = 0,
         .problem = "column f1040_7: \"12AB\" is no number"},
        {.name = "a blank around the number",
         .cells = {"a", " 12"},
         .wages = 0,
         .interest = 0,
         .problem = "column f1040_7: \" 12\" is no number"},
        {.name = "beyond the largest amount",
         .cells = {"a", "1", "2D+308"},
         .wages = 1,
         .interest = 0,
         .problem = "column f1040_8a: \"2D+308\" is too large"},
        {.name = "too many cells",
         .cells = {"a", "1", "2", "3", "4"},
         .wages = 0,
         .interest = 0,
         .problem = "more cells than the header has columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineValues values{};
        std::string_view id;
        EXPECT_EQ(ReadCalcRow(columns, c.cells, values, id), c.problem);
        if (!c.problem.empty()) continue;
        EXPECT_EQ(id, "a");
        EXPECT_EQ(values[Form1040::Line7], c.wages);
        EXPECT_EQ(values[Form1040::Line8A], c.interest);
    }
}

}  // namespace
}  // namespace tax1989
