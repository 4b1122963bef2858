// The listing's layout as a pure function of the names: columns, the "~" cut, pages, cells, and Tab's completion.
#include "files/ListingLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tax1989 {
namespace {

// Full-width rows let the tests compare whole strings, trailing blanks included. The resize would
// also cut a text longer than ListingWidth, so the expected rows passed in must fit.
std::string Padded(std::string text) {
    text.resize(ListingWidth, ' ');
    return text;
}

// count names: "CLIENT1.TAX", "CLIENT2.TAX", ...; the one at `longAt` is a
// long one of `longLength` characters.
std::vector<std::string> Clients(int count, int longAt = -1, std::size_t longLength = 0) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back("CLIENT" + std::to_string(k) + ".TAX");
    // longAt counts from 0 while the names count from 1, so longAt 3 replaces CLIENT4.TAX. It must
    // be below count, since the index isn't checked; the default -1 leaves the list as it is.
    if (longAt >= 0) names[static_cast<std::size_t>(longAt)] = std::string(longLength, 'L');
    return names;
}

// The width is the longest name plus two blanks, at most the 80 of a row, and the columns are as
// many as fit: CLIENT200.TAX has 13 characters, so the width is 15 and 80 / 15 gives 5 columns. No
// names still make one page, with a width of 2 and no rows.
TEST(ListingLayout, ColumnsOfOneWidthAndPagesOfSixteenRows) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        int width, columns, pages;
        // One element for each page, here and in moreLines, as the loop below indexes both by
        // page. A last page spreads its names over all columns: 200 names leave 40 for the third
        // page, and 40 / 5 gives 8 rows, not two full columns and a half.
        std::vector<int> rowsOnPages;
        std::vector<std::string> moreLines;
    };
    const Case cases[] = {
        {.name = "no names", .names = {}, .width = 2, .columns = 40, .pages = 1, .rowsOnPages = {0}, .moreLines = {""}},
        {.name = "one name",
         .names = {"SMITH.TAX"},
         .width = 11,
         .columns = 7,
         .pages = 1,
         .rowsOnPages = {1},
         .moreLines = {""}},
        {.name = "79 names of 11 and 12 characters fill one page but a cell",
         .names = Clients(79),
         .width = 14,
         .columns = 5,
         .pages = 1,
         .rowsOnPages = {16},
         .moreLines = {""}},
        {.name = "200 names: pages of 80",
         .names = Clients(200),
         .width = 15,
         .columns = 5,
         .pages = 3,
         .rowsOnPages = {16, 16, 8},
         .moreLines = {"120 MORE - PgDn", "40 MORE - PgDn", "PgUp"}},
        {.name = "a name of 78 and its two blanks take the row",
         .names = Clients(20, 3, 78),
         .width = 80,
         .columns = 1,
         .pages = 2,
         .rowsOnPages = {16, 4},
         .moreLines = {"4 MORE - PgDn", "PgUp"}},
        {.name = "a name longer than the row",
         .names = Clients(3, 1, 120),
         .width = 80,
         .columns = 1,
         .pages = 1,
         .rowsOnPages = {3},
         .moreLines = {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListingLayout layout = LayOutListing(c.names);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.pages, c.pages);
        for (int page = 0; page < layout.pages; ++page) {
            EXPECT_EQ(layout.rowsOn(page), c.rowsOnPages[static_cast<std::size_t>(page)]) << "page " << page;
            // The number counts the names after this page, so with 200 names page 0 says 200 - 80
            // = 120. A middle page names only PgDn; PgUp appears on the last of several pages, and
            // a single page has an empty line.
            EXPECT_EQ(MoreLine(layout, page), c.moreLines[static_cast<std::size_t>(page)]) << "page " << page;
        }
    }
}

// Each page fills its columns top to bottom, then left to right.
TEST(ListingLayout, RowsOfAPage) {
    const std::vector<std::string> names = {"SMITH.TAX", "Schneider-Maximilian.tax", "a.txt", "JONES.TAX",
                                            "archive <DIR>"};
    const ListingLayout layout = LayOutListing(names);
    // The spacing in the literals below holds only for this width: the 24 characters of the
    // longest name and two blanks.
    ASSERT_EQ(layout.width, 26);
    ASSERT_EQ(layout.columns, 3);
    EXPECT_EQ(ListingPageRows(names, layout, 0),
              (std::vector<std::string>{Padded("SMITH.TAX                 a.txt                     archive <DIR>"),
                                        Padded("Schneider-Maximilian.tax  JONES.TAX")}));

    // A name of 100 characters meets a cell as wide as the row, so 79 of its characters stay and
    // the "~" takes the last place, with no blanks after it.
    const std::vector<std::string> cut = Clients(2, 1, 100);
    EXPECT_EQ(ListingPageRows(cut, LayOutListing(cut), 0),
              (std::vector<std::string>{Padded("CLIENT1.TAX"), std::string(79, 'L') + "~"}));

    const std::vector<std::string> many = Clients(200);
    const std::vector<std::string> last = ListingPageRows(many, LayOutListing(many), 2);
    // Stops the test before last[0] and last[7] are read from a shorter page. The page starts at
    // entry 160, and with 8 rows neighbours in a row are 8 names apart.
    ASSERT_EQ(last.size(), 8u);
    EXPECT_EQ(last[0], Padded("CLIENT161.TAX  CLIENT169.TAX  CLIENT177.TAX  CLIENT185.TAX  CLIENT193.TAX"));
    EXPECT_EQ(last[7], Padded("CLIENT168.TAX  CLIENT176.TAX  CLIENT184.TAX  CLIENT192.TAX  CLIENT200.TAX"));
}

// A cell of the screen names the entry whose name, or the blanks after it, it holds.
TEST(ListingLayout, EntryAtACell) {
    const ListingLayout layout = LayOutListing(Clients(200));  // 5 columns of 15, 16 rows, 3 pages
    struct Case {
        const char* name;
        // Page counts from 0, but row and column are screen positions from 1, with the first names
        // in row 2. Page 2, row 9, column 61 is thus 160 + 4 * 8 + 7 = entry 199.
        int page, row, column;
        int entry;  // -1: none
    };
    const Case cases[] = {
        {.name = "the first cell", .page = 0, .row = 2, .column = 1, .entry = 0},
        {.name = "the blanks after the first name", .page = 0, .row = 2, .column = 15, .entry = 0},
        {.name = "second column", .page = 0, .row = 2, .column = 16, .entry = 16},
        {.name = "last cell of the page", .page = 0, .row = 17, .column = 75, .entry = 79},
        {.name = "right of the columns", .page = 0, .row = 17, .column = 76, .entry = -1},
        {.name = "the heading row", .page = 0, .row = 1, .column = 5, .entry = -1},
        {.name = "below the names", .page = 0, .row = 18, .column = 5, .entry = -1},
        {.name = "second page", .page = 1, .row = 3, .column = 1, .entry = 81},
        {.name = "last page, last name", .page = 2, .row = 9, .column = 61, .entry = 199},
        {.name = "last page, below its rows", .page = 2, .row = 10, .column = 1, .entry = -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entry = EntryAt(layout, c.page, c.row, c.column);
        EXPECT_EQ(entry, c.entry);
        // The way back must agree. The column isn't compared directly, because a case may point at
        // the blanks inside a cell; the cell found has to lead to the same entry instead.
        if (entry >= 0) {
            EXPECT_EQ(PageOfEntry(layout, entry), c.page);
            const ListingCell cell = CellOfEntry(layout, entry);
            EXPECT_EQ(cell.row, c.row);
            EXPECT_EQ(EntryAt(layout, c.page, cell.row, cell.column), entry) << "its own cell";
        }
    }
    const ListingLayout empty = LayOutListing({});
    EXPECT_EQ(EntryAt(empty, 0, 2, 1), -1);
}

// Matching ignores case, and the result is the whole beginning in the first match's spelling, not
// just the part to add. It is empty both when nothing matches and when the matches share nothing.
// In the last case the two letters share their first UTF-8 byte, which must not be returned alone.
TEST(ListingLayout, TabCompletesToTheSharedBeginning) {
    struct Case {
        const char* name;
        std::string typed;
        std::vector<std::string> names;
        std::string completed;
    };
    const std::vector<std::string> clients = {"CLIENT110.TAX", "CLIENT119.TAX", "client2.tax", "JONES.TAX"};
    const Case cases[] = {
        {.name = "shared by several, in the first one's letters",
         .typed = "cl",
         .names = clients,
         .completed = "CLIENT"},
        {.name = "narrower", .typed = "client11", .names = clients, .completed = "CLIENT11"},
        {.name = "one: the whole name", .typed = "CLIENT110", .names = clients, .completed = "CLIENT110.TAX"},
        {.name = "one in another case", .typed = "j", .names = clients, .completed = "JONES.TAX"},
        {.name = "none", .typed = "X", .names = clients, .completed = ""},
        {.name = "nothing typed: what all share", .typed = "", .names = {"SMITH.TAX", "SMALL.TAX"}, .completed = "SM"},
        {.name = "UTF-8 characters shared whole",
         .typed = "m",
         .names = {"M\u00fcller.TAX", "M\u00fcnch.TAX"},
         .completed = "M\u00fc"},
        {.name = "never half a character", .typed = "", .names = {"\u00e4a", "\u00e9b"}, .completed = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompletedBeginning(c.typed, c.names), c.completed);
    }
}

}  // namespace
}  // namespace tax1989
