// taxsim on generated records against calc on the lines the mapping types for them: the same return, line for line.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "batch/Calc.h"
#include "batch/ReturnListing.h"
#include "batch/Taxsim.h"
#include "model/LineIdentifiers.h"
#include "model/LineNames.h"
#include "model/NumberText.h"
#include "support/TestProgram.h"
#include "support/CsvInput.h"

namespace tax1989 {
namespace {

// Fewer records where the sanitizers make each one slow.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Records = 10'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Records = 10'000;
#else
constexpr int Records = 100'000;
#endif
#else
constexpr int Records = 100'000;
#endif

// Records of every kind the mapping takes: each status, dependants of
// every age, both people's wages and businesses, the property incomes,
// benefits and the Schedule A amounts, spread over the limits.
std::string Generated(int count) {
    std::mt19937_64 random(1989);
    const auto amount = [&](double most) { return std::floor(static_cast<double>(random() % 100000) / 100000 * most); };
    const auto some = [&](double most) { return random() % 3 == 0 ? amount(most) : 0.0; };
    std::string csv =
        "taxsimid,year,idtl,mstat,page,sage,depx,age1,age2,age3,pwages,swages,psemp,ssemp,dividends,intrec,stcg,"
        "ltcg,otherprop,pensions,gssi,pui,proptax,otheritem,mortgage,childcare,scorp\n";
    constexpr double Statuses[] = {1, 2, 6, 8};
    for (int k = 0; k < count; ++k) {
        const double mstat = Statuses[random() % 4];
        const auto depx = static_cast<double>(random() % 4);
        char row[512];
        const int n = std::snprintf(
            row, sizeof row, "%d,1989,2,%g,%g,%g,%g,%g,%g,%g,%.2f,%.2f,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g\n",
            k + 1, mstat, 30 + amount(50), 30 + amount(50), depx, amount(20), amount(20), amount(20),
            amount(90000) + 0.37 * static_cast<double>(k % 3), mstat == 2 ? some(60000) : 0.0, some(40000) - 3000,
            mstat == 2 ? some(20000) : 0.0, some(9000), some(12000), some(8000) - 2000, some(30000) - 6000, some(5000),
            some(30000), some(20000), some(6000), some(5000), some(9000), some(15000), some(6000), some(10000));
        csv.append(row, static_cast<std::size_t>(n));
    }
    return csv;
}

// The lines the mapping can type; every other typed line stays 0.
constexpr int TypedLines[] = {
    Form1040::FilingStatusCode, Form1040::ExemptionCount, OffPage::AgeCount, Form1040::Line7,   Form1040::Line17B,
    Form1040::Line20,           Form1040::Line21B,        Form1040::Line22,  Form1040::Line33A, Form1040::Line41,
    Form1040::Line49,           Form1040::Line58,         ScheduleA::Line5,  ScheduleA::Line6,  ScheduleA::Line9A,
    ScheduleB::Line2,           ScheduleB::Line4,         ScheduleC::Line1,  ScheduleD::Line2A, ScheduleD::Line9A,
    ScheduleE::Line28,          ScheduleSE::Line5,        Form1040::Line39,
};

std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t comma = line.find(',');
        cells.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return cells;
        line.remove_prefix(comma + 1);
    }
}

double Number(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::string_view> Lines(const std::string& text) {
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    return lines;
}

TEST(TaxsimAgainstCalc, GeneratedRecordsAreTheSameReturnLineForLine) {
    const ProgramState& loaded = testing::LoadedProgram();
    const TaxTables& tables = loaded.tables.taxTables;
    const std::string input = Generated(Records);

    // taxsim's answers.
    std::string taxsimOut;
    {
        CsvReader reader = testing::ReaderOf(input);
        const TaxsimRun run{.taxTables = tables,
                            .worksheets = WorksheetTables1989,
                            .write = [&](std::string_view bytes) { taxsimOut += bytes; },
                            .report = [](std::string_view message) { ADD_FAILURE() << message; },
                            .explain = TaxsimExplain::None,
                            .writeExplanation = [](std::string_view) {}};
        ASSERT_TRUE(RunTaxsim(reader, run));
    }

    // The mapped CSV: each record's typed lines, as the mapping leaves them.
    // A dependent taxpayer's lines 34 and 37 are the program's, its own
    // from the worksheet for dependants, whose tax line 39 brings in.
    std::vector<bool> dependent;
    std::string mapped = "id";
    for (const int line : TypedLines) mapped += "," + std::string(LineIdentifier(line));
    mapped += "\n";
    {
        CsvReader reader = testing::ReaderOf(input);
        CsvRecord record;
        ASSERT_TRUE(reader.next(record));
        const TaxsimHeader header = ReadTaxsimHeader(record.cells);
        ASSERT_TRUE(header.problem.empty());
        std::vector<bool> typed(CatalogueRows, false);
        for (const int line : TypedLines) typed[static_cast<std::size_t>(line)] = true;
        int id = 0;
        dependent.push_back(false);  // the header row
        while (reader.next(record)) {
            TaxsimRecord row;
            ASSERT_EQ(ReadTaxsimRow(header.columns, record.cells, row), "");
            TaxsimAnswer answer;
            ASSERT_EQ(WorkTaxsimRecord(row, {tables, WorksheetTables1989}, false, answer), "");
            dependent.push_back(row[TaxsimColumn::Mstat] == 8);
            mapped += std::to_string(++id);
            for (const int line : TypedLines) {
                mapped += ',';
                mapped += ShortestAmountText(answer.lines[static_cast<std::size_t>(line)]);
            }
            mapped += '\n';
            for (int line = 0; line < LineCount; ++line)
                if (!typed[static_cast<std::size_t>(line)] && Catalogue[line].computed == 0 && answer.lines[line] != 0)
                    ADD_FAILURE() << "record " << id << ": typed line " << LineIdentifier(line) << " not mapped";
        }
    }

    // calc on it, with the lines each column is taken from.
    const std::vector<int> calcLines{Form1040::Line31, Form1040::Line20, Form1040::Line21B, Form1040::Line34,
                                     Form1040::Line36, Form1040::Line37, Form1040::Line38,  Form1040::Line41,
                                     Form1040::Line58, Form1040::Line49, Form1040::Line40,  Form1040::Line53,
                                     Form1040::Line48, Form1040::Line46, Form1040::Line39};
    std::string calcOut;
    {
        CsvReader reader = testing::ReaderOf(mapped);
        const CalcRun run{.catalogue = loaded.tables.catalogue,
                          .taxTables = tables,
                          .lines = calcLines,
                          .write = [&](std::string_view bytes) { calcOut += bytes; },
                          .report = [](std::string_view message) { ADD_FAILURE() << message; }};
        ASSERT_TRUE(RunCalc(reader, run));
    }

    const std::vector<std::string_view> taxsimRows = Lines(taxsimOut);
    const std::vector<std::string_view> calcRows = Lines(calcOut);
    ASSERT_EQ(taxsimRows.size(), static_cast<std::size_t>(Records) + 1);
    ASSERT_EQ(calcRows.size(), taxsimRows.size());
    const std::vector<std::string_view> names = Cells(taxsimRows[0]);
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // Each taxsim column and the calc lines (by their place after the id) it equals.
    struct Check {
        std::size_t taxsim;
        std::vector<std::pair<std::size_t, int>> calc;  // place in calc's row, sign
    };
    const std::vector<Check> checks{
        {column("v10"), {{1, 1}}},
        {column("v11"), {{2, 1}}},
        {column("v12"), {{3, 1}}},
        {column("v14"), {{5, 1}}},
        {column("v19"), {{7, 1}, {15, 1}}},
        {column("v24"), {{8, 1}}},
        {column("v25"), {{9, 1}}},
        {column("v27"), {{10, 1}}},
        {column("v28"), {{11, 1}}},
        {column("fiitax"), {{12, 1}, {13, -1}, {9, -1}}},
        {column("credits"), {{14, 1}, {9, 1}}},
    };
    const std::size_t v13 = column("v13");
    const std::size_t v17 = column("v17");
    int differing = 0;
    for (std::size_t k = 1; k < taxsimRows.size() && differing < 10; ++k) {
        const std::vector<std::string_view> ours = Cells(taxsimRows[k]);
        const std::vector<std::string_view> theirs = Cells(calcRows[k]);
        ASSERT_EQ(theirs.size(), calcLines.size() + 1);
        // At the cents the form's fields show, as taxsim writes them.
        const auto cents = [](double value) { return ShownCents(value); };
        for (const Check& check : checks) {
            double expected = 0;
            for (const auto& [place, sign] : check.calc) expected += sign * Number(theirs[place]);
            if (cents(Number(ours[check.taxsim])) != cents(expected)) {
                ADD_FAILURE() << "record " << k << ": " << names[check.taxsim] << " " << ours[check.taxsim] << ", calc "
                              << expected;
                ++differing;
            }
        }
        if (dependent[k]) continue;
        // The deduction is v13 or v17, whichever was taken.
        if (cents(Number(ours[column("v18")])) != cents(Number(theirs[6]))) {
            ADD_FAILURE() << "record " << k << ": v18 against line 37";
            ++differing;
        }
        if (cents(Number(ours[v13]) + Number(ours[v17])) != cents(Number(theirs[4]))) {
            ADD_FAILURE() << "record " << k << ": v13 + v17 against line 34";
            ++differing;
        }
    }
}

}  // namespace
}  // namespace tax1989
