// The explain command and calc --explain on the real binary: the JSON walked back to the values, the lines named, the CSV column.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/CsvReader.h"
#include "batch/Explain.h"
#include "files/ReturnFile.h"
#include "model/LineIdentifiers.h"
#include "model/LineNames.h"
#include "support/ExplanationEvaluation.h"
#include "support/GeneratedReturns.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

using nlohmann::json;
using testing::RunBinary;
using testing::SameBits;

// A value as the JSON gives it: a number, or null for one not finite.
double ValueOf(const json& value) {
    return value.is_null() ? std::numeric_limits<double>::quiet_NaN() : value.get<double>();
}

// Works a node of the tree again from its operands: a line is the value
// the return shows for it, a figure its value, an operation its meaning on
// its operands, which must be the value (or the truth) the node gives.
double WalkBack(const json& node, const LineValues& shown, std::vector<std::string>& problems) {
    if (node.contains("line") && !node.contains("operation")) {
        const std::optional<int> line = LineIndexNamed(node.at("line").get<std::string>());
        if (!line) {
            problems.push_back("no such line: " + node.dump());
            return 0;
        }
        const double value = shown[static_cast<std::size_t>(*line)];
        if (!SameBits(ValueOf(node.at("value")), value))
            problems.push_back("read otherwise than shown: " + node.dump());
        return value;
    }
    if (node.contains("figure")) {
        if (!node.at("source").is_string()) problems.push_back("no source: " + node.dump());
        return ValueOf(node.at("value"));
    }
    std::vector<double> operands;
    for (const json& operand : node.at("operands")) operands.push_back(WalkBack(operand, shown, problems));
    const double value = testing::ApplyOperation(node.at("operation").get<std::string>(), operands);
    const double given =
        node.contains("holds") ? (node.at("holds").get<bool>() ? 1.0 : 0.0) : ValueOf(node.at("value"));
    if (!SameBits(value, given)) problems.push_back("gives " + std::to_string(value) + ": " + node.dump());
    return value;
}

// The values a return file of the typed values loads as.
LineValues Loaded(const LineValues& typed) {
    const ReturnFileReading reading = ReadReturnFile(ReturnFileText(typed));
    LineValues values{};
    std::copy(reading.values.begin(), reading.values.end(), values.begin());
    return values;
}

class ExplainCommand : public ::testing::Test {
protected:
    testing::TemporaryDirectory directory;
};

// Every computed line of generated returns, written to files and explained
// by the binary: each tree gives the line's value from the values of the
// lines it names, which are those show gives.
TEST_F(ExplainCommand, JsonTreesWalkBackToTheValuesShown) {
    std::mt19937 random(36);
    for (int n = 0; n < 20; ++n) {
        const LineValues typed = testing::GeneratedReturn(random);
        const std::string name = "R" + std::to_string(n) + ".TAX";
        testing::WriteFile(name, ReturnFileText(typed));
        // The values as the loaded file gives them, recalculated.
        LineValues shown = Loaded(typed);
        RecalculateReturn(shown, TaxTables1989);

        const testing::BinaryRun run = RunBinary({"explain", name, "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const json trees = json::parse(run.out);
        ASSERT_TRUE(trees.is_array());
        int computed = 0;
        for (int line = 0; line <= Catalogue.lineCount; ++line) computed += Catalogue[line].computed;
        ASSERT_EQ(static_cast<int>(trees.size()), computed);
        for (const json& tree : trees) {
            const int line = tree.at("index").get<int>();
            SCOPED_TRACE(name + " " + tree.at("line").get<std::string>());
            EXPECT_EQ(tree.at("line").get<std::string>(), LineIdentifier(line));
            EXPECT_TRUE(SameBits(ValueOf(tree.at("value")), shown[static_cast<std::size_t>(line)]));
            std::vector<std::string> problems;
            const double value = WalkBack(tree, shown, problems);
            EXPECT_TRUE(SameBits(value, shown[static_cast<std::size_t>(line)])) << tree.dump();
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
}

// Lines named by identifier, index, or form and number text, in the order
// given; the text is the explanation's, and a typed line says where it is used.
TEST_F(ExplainCommand, NamesLinesAsVariablesAndTheFormsDo) {
    LineValues typed{};
    typed[Form1040::FilingStatusCode] = 1;
    typed[Form1040::ExemptionCount] = 1;
    typed[Form1040::Line7] = 30000;
    testing::WriteFile("SMITH.TAX", ReturnFileText(typed));
    const WorkedReturn worked = WorkReturn(Loaded(typed), TaxTables1989);

    const testing::BinaryRun run = RunBinary({"explain", "smith", "1040:37", "f1040_38", "3", "d2:19", "SE:4"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ExplainLine(worked, Form1040::Line37) + ExplainLine(worked, Form1040::Line38) +
                           ExplainLine(worked, Form1040::Line7) + ExplainLine(worked, ScheduleDPage2::Line19) +
                           ExplainLine(worked, ScheduleSE::Line4));
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "FORM 1040 LINE 37 TAXABLE INCOME = THE LARGER OF LINE 32 (30,000.00) - LINE 34 (3,100.00) - LINE 36 "
              "(2,000.00) AND 0.00 = 24,900.00");

    const testing::BinaryRun wrong = RunBinary({"explain", "smith", "1040:99"});
    EXPECT_EQ(wrong.status, WrongCommandLineStatus);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n')), "tax1989: no such line: 1040:99");
    EXPECT_EQ(RunBinary({"explain", "MISSING"}).status, 1);
}

// calc --explain: the explanation of one line ends every row, as one field.
TEST_F(ExplainCommand, CalcPutsTheExplanationInTheLastColumn) {
    testing::WriteFile("in.csv", "id,f1040_1_5,f1040_6a_e,f1040_7\r\na,1,1,30000\r\nb,2,2,30000\r\n");
    const testing::BinaryRun run = RunBinary({"calc", "in.csv", "--lines", "f1040_38", "--explain", "f1040_37"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    bool given = false;
    CsvReader reader([&](char* buffer, std::size_t room) -> std::size_t {
        if (given) return 0;
        given = true;
        EXPECT_LE(run.out.size(), room);
        run.out.copy(buffer, room);
        return std::min(room, run.out.size());
    });
    CsvRecord record;
    while (reader.next(record)) rows.emplace_back(record.cells.begin(), record.cells.end());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"id", "f1040_38", "explain_f1040_37"}));
    EXPECT_EQ(rows[1][2],
              "FORM 1040 LINE 37 TAXABLE INCOME = THE LARGER OF LINE 32 (30,000.00) - LINE 34 "
              "(3,100.00) - LINE 36 (2,000.00) AND 0.00 = 24,900.00");
    EXPECT_EQ(rows[2][2],
              "FORM 1040 LINE 37 TAXABLE INCOME = THE LARGER OF LINE 32 (30,000.00) - LINE 34 "
              "(5,200.00) - LINE 36 (4,000.00) AND 0.00 = 20,800.00");
    // As JSON lines the explanation is the last key; a row that cannot be
    // read, written with --errors=row, has an empty one after its error.
    testing::WriteFile("bad.csv", "id,f1040_7\r\na,30000\r\nb,x\r\n");
    const testing::BinaryRun lines =
        RunBinary({"calc", "bad.csv", "--format", "jsonl", "--lines", "f1040_7", "--explain", "f1040_7"});
    EXPECT_EQ(
        lines.out.substr(0, lines.out.find('\n')),
        R"({"id":"a","f1040_7":30000,"explain_f1040_7":"FORM 1040 LINE 7 WAGES = 30,000.00 AS TYPED. USED ON: LINE 23"})");
    const testing::BinaryRun errors =
        RunBinary({"calc", "bad.csv", "--errors=row", "--lines", "f1040_7", "--explain", "f1040_7"});
    EXPECT_EQ(errors.status, 0);
    EXPECT_EQ(errors.out.substr(0, errors.out.find('\n', errors.out.find('\n') + 1)),
              "id,f1040_7,error,explain_f1040_7\r\n"
              "a,30000,,\"FORM 1040 LINE 7 WAGES = 30,000.00 AS TYPED. USED ON: LINE 23\"\r");
    EXPECT_NE(errors.out.find("\r\nb,,"), std::string::npos) << errors.out;
    EXPECT_TRUE(errors.out.ends_with(",\r\n")) << errors.out;
    // Without --explain the rows are those calc always gave.
    const testing::BinaryRun plain = RunBinary({"calc", "in.csv", "--lines", "f1040_38"});
    EXPECT_EQ(plain.out, "id,f1040_38\r\na," + rows[1][1] + "\r\nb," + rows[2][1] + "\r\n");
}

}  // namespace
}  // namespace tax1989
