// calc of the real binary in pieces: on threads, cut into parts without a header, and joined again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"

namespace tax1989 {
namespace {

using testing::RunBinary;
using testing::WriteFile;

constexpr const char* Header = "id,f1040_1_5,f1040_6a_e,f1040_7,f1040_8b,sch_a_1a,sch_c_1";

// Records of returns, each with its line end, among them rows that cannot
// be read (a cell that is no number, too many cells, text after a closing
// quote, a broken quote in the middle) and ids quoted with commas, doubled
// quotes and line ends inside.
std::vector<std::string> Rows(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> rows;
    for (int k = 0; k < count; ++k) {
        const auto kind = random() % 30;
        std::string id = "r" + std::to_string(k);
        if (kind == 0) id = "\"" + id + ", a comma\"";
        if (kind == 1) id = "\"" + id + " \"\"quoted\"\"\r\nover two lines\"";
        if (kind == 2) id = "\"" + id + "\"after";
        std::string row = id + "," + std::to_string(random() % 6) + "," + std::to_string(random() % 5) + "," +
                          std::to_string(random() % 120000) + "." + std::to_string(random() % 100) + "," +
                          (kind == 3 ? "12x" : std::to_string(random() % 3000)) + "," +
                          std::to_string(random() % 9000) + "," + std::to_string(random() % 50000);
        if (kind == 4) row += ",1";
        rows.push_back(row + (random() % 2 == 0 ? "\n" : "\r\n"));
    }
    return rows;
}

std::string Joined(const std::vector<std::string>& rows, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k < to; ++k) text += rows[k];
    return text;
}

struct CalcPieces : ::testing::Test {
    testing::TemporaryDirectory directory;
};

// Every job count writes the same bytes and reports the same lines as one
// job, the rows in input order.
TEST_F(CalcPieces, EveryJobCountWritesWhatOneJobWrites) {
    const std::vector<std::string> rows = Rows(30000, 1989);
    WriteFile("in.csv", std::string(Header) + "\r\n" + Joined(rows, 0, rows.size()));
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--errors=row"}, {"--format", "jsonl", "--lines", "f1040_37,f1040_38"}}) {
        std::vector<std::string> arguments = {"calc", "in.csv"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const testing::BinaryRun one = RunBinary(arguments);
        ASSERT_GT(one.out.size(), 1'000'000u);
        EXPECT_EQ(one.status, options.empty() || options.front() != "--errors=row" ? 1 : 0);
        for (const char* jobs : {"1", "2", "7", "16"}) {
            SCOPED_TRACE(std::string("--jobs ") + jobs + (options.empty() ? "" : " " + options.front()));
            std::vector<std::string> threaded = arguments;
            threaded.insert(threaded.end(), {"--jobs", jobs});
            const testing::BinaryRun many = RunBinary(threaded);
            EXPECT_EQ(many.status, one.status);
            EXPECT_TRUE(many.out == one.out);
            EXPECT_EQ(many.err, one.err);
        }
    }
}

// A file cut at ten row boundaries: the first part with the header, the
// others named by --columns and written without one. Joined, the outputs are
// what one run writes, the rows that cannot be read included in place.
TEST_F(CalcPieces, PartsWithoutAHeaderJoinToOneRun) {
    const std::vector<std::string> rows = Rows(5000, 31);
    WriteFile("whole.csv", std::string(Header) + "\n" + Joined(rows, 0, rows.size()));
    const testing::BinaryRun whole = RunBinary({"calc", "whole.csv", "--errors=row"});
    ASSERT_EQ(whole.status, 0) << whole.err;

    std::mt19937 random(7);
    std::vector<std::size_t> cuts = {0, rows.size()};
    while (cuts.size() < 12) {
        const std::size_t cut = 1 + random() % (rows.size() - 1);
        if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    std::string joined;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const std::string part = Joined(rows, cuts[k], cuts[k + 1]);
        if (k == 0) {
            WriteFile("part.csv", std::string(Header) + "\n" + part);
            joined += RunBinary({"calc", "part.csv", "--errors=row"}).out;
        } else {
            WriteFile("part.csv", part);
            const testing::BinaryRun run =
                RunBinary({"calc", "part.csv", "--columns", Header, "--no-header", "--errors=row", "--jobs", "3"});
            EXPECT_EQ(run.status, 0) << run.err;
            joined += run.out;
        }
    }
    EXPECT_TRUE(joined == whole.out);
    // Every input row has its output row: the header, then one a row.
    const testing::BinaryRun jsonl = RunBinary({"calc", "whole.csv", "--errors=row", "--format=jsonl"});
    EXPECT_EQ(std::count(jsonl.out.begin(), jsonl.out.end(), '\n'), static_cast<long>(rows.size()));
}

}  // namespace
}  // namespace tax1989
