// calc on threads against calc on one: the same bytes, the same reports, in the same order, whatever the cuts.
#include "batch/CalcJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {
namespace {

// What one run wrote: the output, each report on a line, and its result.
struct Outcome {
    std::string output;
    std::string reports;
    bool allRead = false;
    bool operator==(const Outcome&) const = default;
};

// A source that hands out the text in pieces of random sizes, up to `room`,
// and fails once `failAt` bytes are out.
CsvReader::Source SourceOf(const std::string& text, std::size_t& at, unsigned seed,
                           std::size_t failAt = std::string::npos) {
    return [&text, &at, random = std::mt19937(seed), failAt](char* buffer, std::size_t room) mutable {
        if (at >= failAt) throw std::runtime_error("read failed");
        std::size_t count = std::min({room, text.size() - at, failAt - at});
        if (count > 1) count = 1 + random() % count;
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return count;
    };
}

CalcRun RunInto(Outcome& outcome, std::vector<int> lines = {}) {
    return {.catalogue = Catalogue,
            .taxTables = TaxTables1989,
            .lines = std::move(lines),
            .write = [&outcome](std::string_view bytes) { outcome.output += bytes; },
            .report = [&outcome](std::string_view message) { (outcome.reports += message) += '\n'; }};
}

Outcome OneJob(const std::string& csv, std::vector<int> lines = {}) {
    Outcome outcome;
    std::size_t at = 0;
    CsvReader reader(SourceOf(csv, at, 1));
    outcome.allRead = RunCalc(reader, RunInto(outcome, std::move(lines)));
    return outcome;
}

Outcome Jobs(const std::string& csv, unsigned jobs, unsigned seed, std::vector<int> lines = {}) {
    Outcome outcome;
    std::size_t at = 0;
    outcome.allRead = RunCalcOnThreads(SourceOf(csv, at, seed), RunInto(outcome, std::move(lines)), jobs);
    return outcome;
}

// Rows enough for many pieces, with among them every kind of row the reader
// treats apart: bad cells, too many cells, text after a closing quote, ids
// quoted with commas, quotes and line ends inside, a quote inside a plain
// cell, empty lines, LF and CR LF, and a last row without a line end.
std::string MixedRows(int rows, unsigned seed) {
    std::mt19937 random(seed);
    std::string csv = "\r\n\nid,f1040_1_5,f1040_6a_e,f1040_7,f1040_8b,sch_a_1a,sch_c_1\r\n";
    for (int row = 0; row < rows; ++row) {
        const auto kind = random() % 40;
        std::string id = "r" + std::to_string(row);
        if (kind == 0) id = "\"" + id + ", with a comma\"";
        if (kind == 1) id = "\"" + id + " \"\"quoted\"\"\r\nover two lines\"";
        if (kind == 2) id = id + "\"plain quote";
        if (kind == 3) id = "\"" + id + "\"after";  // text after the closing quote
        csv += id;
        csv += "," + std::to_string(random() % 6) + "," + std::to_string(random() % 5);
        csv += "," + std::to_string(random() % 90000) + "." + std::to_string(random() % 100);
        csv += kind == 4 ? ",12x" : "," + std::to_string(random() % 3000);  // no number
        csv += kind == 5 ? "," : "," + std::to_string(random() % 9000);
        csv += "," + std::to_string(random() % 50000);
        if (kind == 6) csv += ",7";  // more cells than the header
        csv += random() % 2 == 0 ? "\n" : "\r\n";
        if (kind == 7) csv += "\n\r\n";
    }
    csv += "last,1,1,20000";
    return csv;
}

TEST(RunCalcOnThreads, WritesAndReportsWhatOneJobDoes) {
    const std::string csv = MixedRows(9000, 1989);
    const Outcome one = OneJob(csv);
    ASSERT_FALSE(one.allRead);
    ASSERT_NE(one.reports.find("CSV line"), std::string::npos);
    ASSERT_NE(one.output.find("with a comma"), std::string::npos);
    for (const unsigned jobs : {1U, 2U, 7U, 16U}) {
        for (unsigned seed = 1; seed <= 3; ++seed)
            EXPECT_EQ(Jobs(csv, jobs, seed), one) << jobs << " jobs, seed " << seed;
    }
    // Chosen lines, and every core.
    const std::vector<int> lines = {12, 3, 40};
    EXPECT_EQ(Jobs(csv, 0, 4, lines), OneJob(csv, lines));
}

TEST(RunCalcOnThreads, SmallAndEmptyInputs) {
    const struct {
        const char* name;
        std::string csv;
    } cases[] = {
        {"nothing", ""},
        {"empty lines only", "\n\r\n\n"},
        {"a header alone", "f1040_7"},
        {"a header and one row without a line end", "f1040_7\n1000"},
        {"an unknown column", "f1040_7,smith\n1,2\n"},
        {"a header with a broken quote", "\"f1040_7\n1\n"},
        {"a CR at the very end", "id,f1040_7\r\na,5\r"},
        {"a quote left open to the end", "id,f1040_7\nb,1\n\"open,2\nc,3\n"},
        {"a byte-order mark before the header", "\xef\xbb\xbfid,f1040_7\na,5\n"},
        {"a byte-order mark on a later row is a cell's",
         "id,f1040_7\na,5\n\xef\xbb\xbf\nb,6\n\xef\xbb\xbf"
         "c,7\n"},
    };
    for (const auto& c : cases) {
        const Outcome one = OneJob(c.csv);
        for (const unsigned jobs : {2U, 7U}) EXPECT_EQ(Jobs(c.csv, jobs, 5), one) << c.name;
    }
}

// A record too long to hold is fed through a little at a time, and the rows
// around it come out in their places.
TEST(RunCalcOnThreads, RecordsLongerThanAPieceOrTheLongestRecord) {
    std::string csv = "id,f1040_7\na,100\n";
    csv += "b," + std::string(RecordSplitter::PieceBytes + 10, '1') + "\n";  // longer than a piece: too large
    csv += "c,200\n\"" + std::string(RecordSplitter::LongRecordBytes + 3, 'x') + "\",5\n";
    csv += "d,300\n";
    csv += "e," + std::string(RecordSplitter::LongRecordBytes + 3, '7') + "\n";
    csv += "f,400\n\"never closed," + std::string(RecordSplitter::LongRecordBytes, 'y');
    const Outcome one = OneJob(csv);
    // Four rows that cannot be read, and the four others named for their
    // filing status of 0, worked as 2.
    ASSERT_EQ(std::count(one.reports.begin(), one.reports.end(), '\n'), 8) << one.reports;
    EXPECT_EQ(Jobs(csv, 3, 6), one);
}

// A failed read stops both the same way: the rows read whole before it are
// written, and the failure reaches the caller.
TEST(RunCalcOnThreads, AFailedReadWritesTheWholeRowsBeforeIt) {
    const std::string csv = MixedRows(3000, 7);
    for (const std::size_t failAt : {csv.size() / 3, csv.size() / 2 + 17}) {
        Outcome one;
        std::size_t at = 0;
        CsvReader reader(SourceOf(csv, at, 1, failAt));
        EXPECT_THROW(RunCalc(reader, RunInto(one)), std::runtime_error);
        Outcome many;
        at = 0;
        EXPECT_THROW(RunCalcOnThreads(SourceOf(csv, at, 2, failAt), RunInto(many), 4), std::runtime_error);
        EXPECT_EQ(many.output, one.output);
        EXPECT_EQ(many.reports, one.reports);
    }
}

TEST(RunCalcOnThreads, AFailedWriteEndsTheRun) {
    const std::string csv = MixedRows(20000, 8);
    std::size_t at = 0;
    int writes = 0;
    Outcome outcome;
    CalcRun run = RunInto(outcome);
    run.write = [&writes](std::string_view) {
        if (++writes == 3) throw std::runtime_error("write failed");
    };
    run.report = [](std::string_view) {};
    EXPECT_THROW(RunCalcOnThreads(SourceOf(csv, at, 3), run, 4), std::runtime_error);
    EXPECT_EQ(writes, 3);
}

}  // namespace
}  // namespace tax1989
