// The taxsim command in process: worked examples, each input column on its line, the headers, and rows refused.
#include "batch/Taxsim.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "batch/Messages.h"
#include "model/LineIdentifiers.h"
#include "model/LineNames.h"
#include "support/CsvInput.h"

namespace tax1989 {
namespace {

struct Ran {
    std::string out;
    std::vector<std::string> messages;
    std::string explanation;
    bool allRead = false;
};

Ran RunOn(const std::string& csv, TaxsimExplain explain = TaxsimExplain::None, RowFormat format = RowFormat::Csv) {
    Ran ran;
    CsvReader reader = testing::ReaderOf(csv);
    const TaxsimRun run{.taxTables = TaxTables1989,
                        .worksheets = WorksheetTables1989,
                        .write = [&](std::string_view bytes) { ran.out += bytes; },
                        .report = [&](std::string_view message) { ran.messages.emplace_back(message); },
                        .explain = explain,
                        .writeExplanation = [&](std::string_view bytes) { ran.explanation += bytes; },
                        .format = format};
    ran.allRead = RunTaxsim(reader, run);
    return ran;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return cells;
        start = comma + 1;
    }
}

// The output's rows as maps from column name to text.
std::vector<std::map<std::string, std::string>> Rows(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find("\r\n", start);
        lines.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> names = Split(lines.front());
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> cells = Split(lines[k]);
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < names.size() && c < cells.size(); ++c) row[names[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

// JSON lines hold the CSV's columns, names and numbers alike, an object a row.
TEST(Taxsim, JsonLinesHoldWhatTheCsvHolds) {
    const std::string csv = "taxsimid,year,mstat,depx,age1,pwages,idtl\n1,1989,2,1,5,5000,2\n2,1989,1,0,0,40000,2\n";
    const std::vector<std::map<std::string, std::string>> rows = Rows(RunOn(csv).out);
    const Ran jsonl = RunOn(csv, TaxsimExplain::None, RowFormat::JsonLines);
    ASSERT_TRUE(jsonl.allRead);
    ASSERT_EQ(rows.size(), 2u);
    std::size_t start = 0;
    for (const std::map<std::string, std::string>& row : rows) {
        const std::size_t end = jsonl.out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string object = jsonl.out.substr(start, end - start);
        start = end + 1;
        ASSERT_TRUE(object.starts_with("{\"taxsimid\":") && object.ends_with("}")) << object;
        // The object as the CSV's cells: "name":value pairs in the CSV's order.
        std::string expected = "{";
        for (const std::string& name : Split(RunOn(csv).out.substr(0, RunOn(csv).out.find("\r\n"))))
            expected += (expected.size() > 1 ? ",\"" : "\"") + name + "\":" + row.at(name);
        EXPECT_EQ(object, expected + "}");
    }
    EXPECT_EQ(start, jsonl.out.size());
}

// The worked examples, through the whole command with idtl 2.
TEST(Taxsim, WorkedExamples) {
    struct Case {
        std::string name;
        std::string header;
        std::string row;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {.name = "EIC on the earnings row 5,000 to 5,050, 50 cents up",
         .header = "mstat,depx,age1,pwages",
         .row = "2,1,5,5000",
         .expected = {{"v25", "704.00"}, {"v18", "0.00"}, {"fiitax", "-704.00"}, {"fica", "751.00"}}},
        {.name = "EIC phased out at the row's middle 15,025",
         .header = "mstat,depx,age1,pwages",
         .row = "2,1,5,15000",
         .expected = {{"v25", "432.00"}}},
        {.name = "taxable social security: half the excess over 25,000",
         .header = "mstat,gssi,pensions,page",
         .row = "1,10000,24000,70",
         .expected = {{"v12", "2000.00"}, {"v10", "26000.00"}}},
        {.name = "child-care credit at 25% of 2,400",
         .header = "mstat,depx,age1,pwages,childcare",
         .row = "1,1,4,20000,3000",
         .expected = {{"v24", "600.00"}}},
        {.name = "a dependent taxpayer: 500 of standard deduction and no exemption",
         .header = "mstat,intrec",
         .row = "8,2000",
         .expected = {{"v13", "500.00"}, {"v14", "0.00"}, {"v18", "1500.00"}}},
        {.name = "single wages of 40,000: the 28% range",
         .header = "mstat,pwages",
         .row = "1,40000",
         .expected = {{"frate", "28.00"}, {"fica", "6008.00"}, {"tfica", "3004.00"}, {"ficar", "15.02"}}},
    };
    for (const Case& c : cases) {
        const Ran ran = RunOn("taxsimid,year,idtl," + c.header + "\n7,1989,2," + c.row + "\n");
        ASSERT_TRUE(ran.allRead) << c.name << ": " << (ran.messages.empty() ? "" : ran.messages.front());
        const auto rows = Rows(ran.out);
        ASSERT_EQ(rows.size(), 1U) << c.name;
        EXPECT_EQ(rows[0].at("taxsimid"), "7") << c.name;
        EXPECT_EQ(rows[0].at("year"), "1989") << c.name;
        for (const auto& [column, value] : c.expected) EXPECT_EQ(rows[0].at(column), value) << c.name << ": " << column;
    }
}

// Amounts go out as a field of two decimals shows them: half a cent up in
// magnitude from the amount's 16 digits, where x * 100 + 0.5 taken down
// would give -0.12 and 2.67; and no "-0.00".
TEST(Taxsim, HalfCentsGoUpInMagnitude) {
    TaxsimRecord record;
    record[TaxsimColumn::Taxsimid] = 9;
    TaxsimAnswer answer;
    answer.fiitax = -0.125;
    answer.fica = 2.675;
    answer.tfica = -0.004;
    answer.ficar = 1.005;
    std::string csv;
    AppendTaxsimRow(csv, 0, answer, record);
    EXPECT_EQ(csv, "9,0,0,-0.13,0.00,2.68,0.00,0.00,1.01,0.00\r\n");
    std::string json;
    AppendTaxsimJsonRow(json, 0, answer, record);
    EXPECT_NE(json.find("\"fiitax\":-0.13,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fica\":2.68,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"tfica\":0.00}"), std::string::npos) << json;
}

TEST(Taxsim, HeadersAreTaxsimsByteForByte) {
    EXPECT_EQ(RunOn("taxsimid,year,mstat\n1,1989,1\n").out.substr(0, 64),
              "taxsimid,year,state,fiitax,siitax,fica,frate,srate,ficar,tfica\r\n");
    const std::string full = RunOn("taxsimid,year,mstat,idtl\n1,1989,1,2\n").out;
    EXPECT_EQ(full.substr(0, full.find("\r\n") + 2),
              "taxsimid,year,state,fiitax,siitax,fica,frate,srate,ficar,tfica,credits,v10,v11,v12,v13,v14,v15,v16,"
              "v17,v18,v19,v20,v21,v22,v23,v24,v25,v26,v27,v28,v29,v30,v31,v32,v33,v34,v35,v36,v37,v38,v39,v40,v41,"
              "staxbc,v42,v43,v44,v45\r\n");
    // A file of a header only still gets the short header.
    EXPECT_EQ(RunOn("taxsimid,year\n").out, "taxsimid,year,state,fiitax,siitax,fica,frate,srate,ficar,tfica\r\n");
}

TEST(Taxsim, RefusedRowsAreNamedAndTheOthersWorked) {
    const Ran ran = RunOn(
        "taxsimid,year,mstat,pwages\n"
        "1,2005,1,100\n"
        "2,1989,1,12x\n"
        "3,1989,3,100\n"
        "4,1989,1,100,7\n"
        "5,1989,1,100\n");
    EXPECT_FALSE(ran.allRead);
    const std::vector<std::string> expected{
        "CSV line 2: year 2005: only 1989 is worked",
        "CSV line 3: column pwages: \"12x\" is no number",
        "CSV line 4: mstat 3: only 1, 2, 6 and 8 are worked",
        "CSV line 5: more cells than the header has columns",
    };
    EXPECT_EQ(ran.messages, expected);
    const auto rows = Rows(ran.out);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].at("taxsimid"), "5");

    const Ran unknown = RunOn("taxsimid,year,wages\n1,1989,100\n");
    EXPECT_FALSE(unknown.allRead);
    EXPECT_EQ(unknown.messages, std::vector<std::string>{"CSV line 1: unknown column \"wages\""});
    EXPECT_EQ(unknown.out, "");
    const Ran twice = RunOn("year,year\n1989,1989\n");
    EXPECT_EQ(twice.messages, std::vector<std::string>{"CSV line 1: column \"year\" given twice"});
}

// A cell quoted in a message keeps its bytes, for the message's own escaping
// to show, and is cut short only between UTF-8 characters.
TEST(Taxsim, QuotedCellsKeepTheirBytesForTheMessage) {
    const Ran control = RunOn("taxsimid,year,mstat\n1\x1b[2J,1989,1\n");
    ASSERT_EQ(control.messages.size(), 1U);
    EXPECT_EQ(control.messages[0], "CSV line 2: column taxsimid: \"1\x1b[2J\" is no number");
    EXPECT_EQ(MessageLine(control.messages[0]), "tax1989: CSV line 2: column taxsimid: \"1\\x1b[2J\" is no number\n");
    // 39 bytes, then a two-byte character across the 40th: cut before it.
    const std::string name = std::string(39, 'a') + "\xc3\xa9" + "b";
    const Ran unknown = RunOn(name + "\n1\n");
    ASSERT_EQ(unknown.messages.size(), 1U);
    EXPECT_EQ(unknown.messages[0], "CSV line 1: unknown column \"" + std::string(39, 'a') + "...\"");
}

TEST(Taxsim, AStateIsWarnedOfOnceAndWorkedFederalOnly) {
    const Ran ran = RunOn("year,state,mstat,pwages\n1989,5,1,20000\n1989,33,1,20000\n");
    EXPECT_TRUE(ran.allRead);
    ASSERT_EQ(ran.messages.size(), 1U);
    EXPECT_NE(ran.messages[0].find("only the federal taxes"), std::string::npos);
    const auto rows = Rows(ran.out);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].at("state"), "33");
    EXPECT_EQ(rows[1].at("siitax"), "0.00");
    EXPECT_EQ(rows[0].at("fiitax"), rows[1].at("fiitax"));
}

// Each amount column alone reaches the Form 1040 line the mapping gives it.
TEST(Taxsim, EachColumnReachesItsLine) {
    struct Case {
        std::string column;
        double amount;
        int line;
        double expected;
    };
    const Case cases[] = {
        {"pwages", 1000, Form1040::Line7, 1000},     {"swages", 1000, Form1040::Line7, 1000},
        {"psemp", 1000, Form1040::Line12, 1000},     {"psemp", 1000, ScheduleSE::Line3, 1000},
        {"ssemp", 1000, Form1040::Line22, 1000},     {"intrec", 1000, Form1040::Line8A, 1000},
        {"dividends", 1000, Form1040::Line9, 1000},  {"stcg", 1000, Form1040::Line13, 1000},
        {"ltcg", 1000, Form1040::Line13, 1000},      {"ltcg", -5000, Form1040::Line13, -3000},
        {"otherprop", 1000, Form1040::Line22, 1000}, {"nonprop", 1000, Form1040::Line22, 1000},
        {"pensions", 1000, Form1040::Line17B, 1000}, {"pui", 1000, Form1040::Line20, 1000},
        {"sui", 1000, Form1040::Line20, 1000},       {"ui", 1000, Form1040::Line20, 1000},
        {"scorp", 1000, Form1040::Line18, 1000},     {"transfers", 1000, Form1040::Line23, 0},
        {"rentpaid", 1000, Form1040::Line23, 0},     {"proptax", 1000, ScheduleA::Line6, 1000},
        {"otheritem", 1000, ScheduleA::Line5, 1000}, {"mortgage", 1000, ScheduleA::Line9A, 1000},
        {"mortgage", 9000, Form1040::Line34, 9000},  {"gssi", 1000, Form1040::Line21B, 0},
        {"depx", 2, Form1040::ExemptionCount, 4},    {"depx", 2, Form1040::FilingStatusCode, 2},
        {"page", 65, Form1040::Line33A, 1},          {"sage", 70, Form1040::Line33A, 1},
        {"sage", 64, Form1040::Line33A, 0},
    };
    for (const Case& c : cases) {
        TaxsimRecord record;
        record[TaxsimColumn::Year] = 1989;
        record[TaxsimColumn::Mstat] = 2;
        const TaxsimHeader header = ReadTaxsimHeader({c.column});
        ASSERT_TRUE(header.problem.empty()) << c.column;
        record[header.columns.front()] = c.amount;
        TaxsimAnswer answer;
        ASSERT_EQ(WorkTaxsimRecord(record, {TaxTables1989, WorksheetTables1989}, false, answer), "") << c.column;
        EXPECT_EQ(answer.lines[static_cast<std::size_t>(c.line)], c.expected) << c.column << " " << c.amount;
    }
}

// mstat and depx choose the filing status and the exemptions.
TEST(Taxsim, PeopleChooseTheStatusAndExemptions) {
    struct Case {
        double mstat;
        double depx;
        double status;
        double exemptions;
    };
    const Case cases[] = {{1, 0, 1, 1}, {1, 2, 4, 3}, {2, 0, 2, 2}, {2, 3, 2, 5}, {6, 1, 3, 2}, {8, 0, 1, 0}};
    for (const Case& c : cases) {
        TaxsimRecord record;
        record[TaxsimColumn::Year] = 1989;
        record[TaxsimColumn::Mstat] = c.mstat;
        record[TaxsimColumn::Depx] = c.depx;
        TaxsimAnswer answer;
        ASSERT_EQ(WorkTaxsimRecord(record, {TaxTables1989, WorksheetTables1989}, false, answer), "");
        EXPECT_EQ(answer.lines[Form1040::FilingStatusCode], c.status) << c.mstat << " " << c.depx;
        EXPECT_EQ(answer.lines[Form1040::ExemptionCount], c.exemptions) << c.mstat << " " << c.depx;
    }
}

// The spouse's self-employment is taxed on a Schedule SE of its own, up to
// the wage base less the spouse's own wages.
TEST(Taxsim, EachSpouseHasASelfEmploymentTaxOfTheirOwn) {
    const auto rows = Rows(RunOn("year,mstat,idtl,pwages,psemp,swages,ssemp\n"
                                 "1989,2,2,0,10000,0,10000\n"
                                 "1989,2,2,0,20000,0,0\n"
                                 "1989,2,2,47000,0,47000,2000\n")
                               .out);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].at("fica"), "2604.00");  // 13.02% of 10,000 twice
    EXPECT_EQ(rows[1].at("fica"), "2604.00");
    EXPECT_EQ(rows[2].at("v42"), "2000.00");
    // Both wages of 47,000 at 15.02%, and 13.02% of the 1,000 left under the spouse's base.
    EXPECT_EQ(rows[2].at("fica"), "14249.00");
    EXPECT_EQ(rows[2].at("tfica"), "7189.60");
}

// The marginal rates follow the rates of the law, not the tax table's steps.
TEST(Taxsim, MarginalRates) {
    struct Case {
        std::string name;
        std::string header;
        std::string row;
        std::string frate;
        std::string ficar;
    };
    const Case cases[] = {
        {"15% range, inside a table row", "mstat,pwages", "1,10010", "15.00", "15.02"},
        {"28% range, below the wage base", "mstat,pwages", "1,45000", "28.00", "15.02"},
        {"above the wage base", "mstat,pwages", "1,50000", "33.00", "0.00"},
        {"33% range", "mstat,pwages", "1,70000", "33.00", "0.00"},
        {"the EIC phase-out on top of 15%", "mstat,depx,age1,pwages", "1,1,3,15000", "25.00", "15.02"},
        {"the EIC rising", "mstat,depx,age1,pwages", "2,1,3,3000", "-14.00", "15.02"},
        {"spouse wages", "mstat,pwages,swages,mtr", "2,60000,1000,86", "28.00", "15.02"},
        {"long-term gains", "mstat,pwages,ltcg,mtr", "1,45000,1000,70", "28.00", "0.00"},
    };
    for (const Case& c : cases) {
        const auto rows = Rows(RunOn("year," + c.header + "\n1989," + c.row + "\n").out);
        ASSERT_EQ(rows.size(), 1U) << c.name;
        EXPECT_EQ(rows[0].at("frate"), c.frate) << c.name;
        EXPECT_EQ(rows[0].at("ficar"), c.ficar) << c.name;
    }
}

TEST(Taxsim, ExplainNamesTheLinesOfEachColumn) {
    const Ran text = RunOn("taxsimid,year,mstat,depx,age1,pwages\n3,1989,2,1,5,5000\n", TaxsimExplain::Text);
    EXPECT_NE(text.explanation.find("taxsimid 3\n"), std::string::npos) << text.explanation;
    EXPECT_NE(text.explanation.find("  fiitax -704.00 = f1040_53 (TOT 47-52) 0.00 - f1040_48 (SELF-EMP TAX) 0.00 - "
                                    "f1040_58 (EARN INC CRED) 704.00\n"),
              std::string::npos)
        << text.explanation;
    const Ran json = RunOn("taxsimid,year,mstat,pwages,idtl\n4,1989,1,40000,2\n", TaxsimExplain::Json);
    EXPECT_EQ(json.explanation.rfind("{\"taxsimid\":4,\"columns\":[{\"column\":\"fiitax\",\"value\":", 0), 0U)
        << json.explanation;
    EXPECT_NE(json.explanation.find("{\"column\":\"v10\",\"value\":40000.00,\"lines\":[{\"line\":\"f1040_31\","
                                    "\"label\":\"ADJUSTED GROSS\",\"sign\":1,\"value\":40000.00}],\"other\":\"\"}"),
              std::string::npos)
        << json.explanation;
    EXPECT_EQ(json.explanation.back(), '\n');
    // Not a column more than the output's: the state's are left out.
    EXPECT_EQ(json.explanation.find("\"v30\""), std::string::npos);
}

// Each row's explanation is one JSON object a parser reads back: its
// strings the lines' names and labels, its values the amounts written.
TEST(Taxsim, TheJsonExplanationReadsBack) {
    const Ran ran = RunOn("taxsimid,year,mstat,depx,age1,pwages,gssi,pensions,idtl\n5,1989,2,1,5,15000,9000,20000,2\n",
                          TaxsimExplain::Json);
    ASSERT_TRUE(ran.allRead);
    ASSERT_EQ(std::count(ran.explanation.begin(), ran.explanation.end(), '\n'), 1);
    const nlohmann::json object = nlohmann::json::parse(ran.explanation);
    EXPECT_EQ(object.at("taxsimid"), 5);
    std::size_t lines = 0;
    for (const nlohmann::json& column : object.at("columns")) {
        for (const nlohmann::json& line : column.at("lines")) {
            const std::optional<int> index = LineIndexNamed(line.at("line").get<std::string>());
            ASSERT_TRUE(index) << line;
            EXPECT_EQ(line.at("label").get<std::string>(), Catalogue[*index].label) << line;
            ++lines;
        }
    }
    EXPECT_GT(lines, 10U);
}

}  // namespace
}  // namespace tax1989
