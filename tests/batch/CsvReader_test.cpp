// The CSV reader: quoting, both line ends, empty cells and lines, the limits, and pieces of input of any size.
#include "batch/CsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/CsvInput.h"

namespace tax1989 {
namespace {

struct ReadRecord {
    std::vector<std::string> cells;
    std::size_t line = 0;
    CsvProblem problem = CsvProblem::None;

    bool operator==(const ReadRecord&) const = default;
};

void PrintTo(const ReadRecord& record, std::ostream* out) {
    *out << "line " << record.line << " problem " << static_cast<int>(record.problem) << ":";
    for (const std::string& cell : record.cells) *out << " [" << cell << "]";
}

// Every record of the input, given to the reader `piece` bytes at a time.
std::vector<ReadRecord> ReadAll(const std::string& input, std::size_t piece, std::size_t cellLimit = 1000) {
    CsvReader reader(testing::SourceOf(input, piece));
    reader.limitCells(cellLimit);
    std::vector<ReadRecord> records;
    CsvRecord record;
    while (reader.next(record))
        records.push_back(
            {.cells = {record.cells.begin(), record.cells.end()}, .line = record.line, .problem = record.problem});
    return records;
}

TEST(CsvReader, ReadsRecordsAsWritten) {
    using R = ReadRecord;
    struct Case {
        std::string name;
        std::string input;
        std::vector<ReadRecord> records;
    };
    const Case cases[] = {
        {.name = "CR LF", .input = "a,b\r\n1,2\r\n", .records = {R{{"a", "b"}, 1}, R{{"1", "2"}, 2}}},
        {.name = "LF", .input = "a,b\n1,2\n", .records = {R{{"a", "b"}, 1}, R{{"1", "2"}, 2}}},
        {.name = "no line end at the end", .input = "a,b\r\n1,2", .records = {R{{"a", "b"}, 1}, R{{"1", "2"}, 2}}},
        {.name = "empty cells", .input = ",x,,\n", .records = {R{{"", "x", "", ""}, 1}}},
        {.name = "empty lines hold no record", .input = "\r\na\n\n\r\nb\n", .records = {R{{"a"}, 2}, R{{"b"}, 5}}},
        {.name = "quoted cells with commas, quotes and line ends",
         .input = "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"\"\nnext\n",
         .records = {R{{"a,b", "say \"hi\"", "two\r\nlines", ""}, 1}, R{{"next"}, 3}}},
        {.name = "a lone quoted empty cell is a record", .input = "\"\"\n", .records = {R{{""}, 1}}},
        {.name = "a CR that ends no line is a byte of its cell", .input = "a\rb,c\n", .records = {R{{"a\rb", "c"}, 1}}},
        {.name = "a quote inside a plain cell is kept", .input = "5\"6,x\n", .records = {R{{"5\"6", "x"}, 1}}},
        {.name = "text after a closing quote fails that record only",
         .input = "\"ab\"c,d\ne\n",
         .records = {R{{}, 1, CsvProblem::TextAfterQuote}, R{{"e"}, 2}}},
        {.name = "a quote that never ends",
         .input = "a\n\"open,\nmore",
         .records = {R{{"a"}, 1}, R{{}, 2, CsvProblem::UnendedQuote}}},
        {.name = "more cells than the limit",
         .input = "1,2,3,4\n1,2,3,4,5\n5\n",
         .records = {R{{"1", "2", "3", "4"}, 1}, R{{}, 2, CsvProblem::TooManyCells}, R{{"5"}, 3}}},
        {.name = "nothing at all", .input = "", .records = {}},
        // Spreadsheets' "CSV UTF-8" begins with a byte-order mark.
        {.name = "a byte-order mark before the first cell",
         .input = "\xef\xbb\xbfid,a\r\n1,2\r\n",
         .records = {R{{"id", "a"}, 1}, R{{"1", "2"}, 2}}},
        {.name = "a byte-order mark before a quoted first cell",
         .input = "\xef\xbb\xbf\"id\"\n",
         .records = {R{{"id"}, 1}}},
        {.name = "a byte-order mark alone", .input = "\xef\xbb\xbf", .records = {}},
        {.name = "a byte-order mark before an empty line", .input = "\xef\xbb\xbf\na\n", .records = {R{{"a"}, 2}}},
        {.name = "only the first mark is passed over",
         .input = "\xef\xbb\xbf\xef\xbb\xbf"
                  "a\n\xef\xbb\xbf\n",
         .records = {R{{"\xef\xbb\xbf"
                        "a"},
                       1},
                     R{{"\xef\xbb\xbf"}, 2}}},
        {.name = "a mark cut short is data",
         .input = "\xef\xbb"
                  "a\n\xef",
         .records = {R{{"\xef\xbb"
                        "a"},
                       1},
                     R{{"\xef"}, 2}}},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{1} << 20}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(piece) + " bytes at a time");
            EXPECT_EQ(ReadAll(c.input, piece, 4), c.records);
        }
    }
}

// No record takes more than the limit in memory: a longer cell or row fails
// that record, and the reader finds the next one after it.
TEST(CsvReader, ACellOrRowOverTheLimitFailsThatRecordOnly) {
    const std::size_t limit = CsvReader::LongestRecord;
    struct Case {
        std::string name;
        std::string record;
        CsvProblem problem;
    };
    const Case cases[] = {
        {.name = "a plain cell over the limit",
         .record = std::string(limit + 1, '7'),
         .problem = CsvProblem::CellTooLong},
        {.name = "a quoted cell over the limit, line ends and all",
         .record = "\"" + std::string(limit / 2, '\n') + std::string(limit / 2 + 1, ',') + "\"",
         .problem = CsvProblem::CellTooLong},
        {.name = "cells within it, the row over it",
         .record = std::string(limit / 2, '1') + "," + std::string(limit / 2, '2'),
         .problem = CsvProblem::RecordTooLong},
        {.name = "a row of commas", .record = std::string(limit + 1, ','), .problem = CsvProblem::RecordTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReadRecord> records = ReadAll("a,b\n" + c.record + "\nc,d\n", 64 * 1024, limit * 2);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].problem, c.problem);
        EXPECT_TRUE(records[1].cells.empty());
        const std::size_t linesInRecord = static_cast<std::size_t>(std::count(c.record.begin(), c.record.end(), '\n'));
        EXPECT_EQ(records[2], (ReadRecord{{"c", "d"}, 3 + linesInRecord}));
    }
    // Just within the limit is read.
    const std::vector<ReadRecord> within = ReadAll(std::string(limit - 1, '9') + "\n", 4096);
    ASSERT_EQ(within.size(), 1u);
    EXPECT_EQ(within[0].problem, CsvProblem::None);
    EXPECT_EQ(within[0].cells.at(0).size(), limit - 1);
}

}  // namespace
}  // namespace tax1989
