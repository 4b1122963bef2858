// Rows of the 1989 tax table as the booklet prints them: every income of a row gives the row's tax, for each status.
#include <gtest/gtest.h>

#include <string>

#include "model/TaxTables.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {
namespace {

// Checks the computed tax against rows of the printed table, held as whole-dollar amounts. Each
// row gives a range of incomes and the tax for four columns; the test spreads these over five
// filing statuses and tries several incomes from the range. All incomes of a row must give the
// same tax, so the calculation has to work from the row and not from the exact income.
struct TableRow {
    double atLeast;
    // Exclusive: an income of exactly this amount belongs to the next row, as 3000 does after the
    // row from 2975.
    double butLessThan;
    // The columns of the table; a qualifying widow(er) reads the joint column.
    double single;
    double marriedJointly;
    double marriedSeparately;
    double headOfHousehold;
};

// Names the row in failure messages; to_string prints six decimals, as in "at least 25.000000".
std::string Describe(const TableRow& row) {
    return "at least " + std::to_string(row.atLeast) + " but less than " + std::to_string(row.butLessThan);
}

// The low rows show how the amounts arise: 15% of the middle of 3000 to 3050 is 453.75, printed as
// 454, and 15% of 37.50 is 5.625, printed as 6. The row from 18550 is where the columns part: the
// joint tax is still 15% of 18575, or 2786, while the single tax is already 2790.
TEST(PrintedTaxTable, EveryIncomeOfARowGivesItsTax) {
    const TableRow rows[] = {
        {.atLeast = 25,
         .butLessThan = 50,
         .single = 6,
         .marriedJointly = 6,
         .marriedSeparately = 6,
         .headOfHousehold = 6},
        {.atLeast = 2975,
         .butLessThan = 3000,
         .single = 448,
         .marriedJointly = 448,
         .marriedSeparately = 448,
         .headOfHousehold = 448},
        {.atLeast = 3000,
         .butLessThan = 3050,
         .single = 454,
         .marriedJointly = 454,
         .marriedSeparately = 454,
         .headOfHousehold = 454},
        // The separate limit 15,475 is the middle of its row: the whole row
        // is taxed at 15%.
        {.atLeast = 15450,
         .butLessThan = 15500,
         .single = 2321,
         .marriedJointly = 2321,
         .marriedSeparately = 2321,
         .headOfHousehold = 2321},
        {.atLeast = 18550,
         .butLessThan = 18600,
         .single = 2790,
         .marriedJointly = 2786,
         .marriedSeparately = 3189,
         .headOfHousehold = 2786},
        {.atLeast = 24850,
         .butLessThan = 24900,
         .single = 4554,
         .marriedJointly = 3731,
         .marriedSeparately = 4953,
         .headOfHousehold = 3735},
        {.atLeast = 25000,
         .butLessThan = 25050,
         .single = 4596,
         .marriedJointly = 3754,
         .marriedSeparately = 4995,
         .headOfHousehold = 3777},
        {.atLeast = 30950,
         .butLessThan = 31000,
         .single = 6262,
         .marriedJointly = 4650,
         .marriedSeparately = 6661,
         .headOfHousehold = 5443},
        {.atLeast = 37400,
         .butLessThan = 37450,
         .single = 8068,
         .marriedJointly = 6456,
         .marriedSeparately = 8467,
         .headOfHousehold = 7249},
        {.atLeast = 44900,
         .butLessThan = 44950,
         .single = 10169,
         .marriedJointly = 8556,
         .marriedSeparately = 10942,
         .headOfHousehold = 9349},
        {.atLeast = 49950,
         .butLessThan = 50000,
         .single = 11835,
         .marriedJointly = 9970,
         .marriedSeparately = 12609,
         .headOfHousehold = 10763},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(Describe(row));
        // Pairs each status with its column; the widow's entry repeats the joint amount, so five
        // statuses are tested from four columns.
        const struct {
            FilingStatus status;
            double tax;
        } columns[] = {{FilingStatus::Single, row.single},
                       {FilingStatus::MarriedJoint, row.marriedJointly},
                       {FilingStatus::MarriedSeparate, row.marriedSeparately},
                       {FilingStatus::HeadOfHousehold, row.headOfHousehold},
                       {FilingStatus::Widow, row.marriedJointly}};
        // Tries the first income, the middle and one cent below the end: 3000, 3025 and 3049.99
        // must all give 454. The comparison is exact, so an unrounded result such as 453.75 fails.
        for (const auto& column : columns)
            for (double income : {row.atLeast, (row.atLeast + row.butLessThan) / 2, row.butLessThan - 0.01})
                EXPECT_EQ(TaxOnIncome(income, static_cast<double>(column.status), 1, TaxTables1989), column.tax)
                    << "status " << static_cast<int>(column.status) << ", income " << income;
    }
}

}  // namespace
}  // namespace tax1989
