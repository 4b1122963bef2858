// Explanations: each evaluates to its line's value from its own operands, over many returns; the text of a few lines.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/GoldenFile.h"
#include "model/LineCatalogue.h"
#include "model/LineIdentifiers.h"
#include "model/LineNames.h"
#include "support/ExplanationEvaluation.h"
#include "support/GeneratedReturns.h"
#include "tax/Explanation.h"
#include "tax/RecalculateReturn.h"
#include "tax/WorkedReturns.h"

namespace tax1989 {
namespace {

using testing::SameBits;

constexpr int GeneratedReturnCount = 20'000;

// Works a step again from its operands as the explanation gives them: a
// line read is the value the line holds at the end of the run (the value
// the form shows), a figure its value, every other step its operation on
// its operands, checked against the value the step records. What does not
// agree is added to `problems`.
double Evaluate(const Trace& trace, int index, const LineValues& shown, std::vector<std::string>& problems) {
    const Step& step = trace[index];
    if (step.operation == Operation::Line) {
        const double value = shown[static_cast<std::size_t>(step.line)];
        if (!SameBits(step.value, value))
            problems.push_back(LineName(step.line) + " is read as " + std::to_string(step.value) + " but shows " +
                               std::to_string(value));
        return value;
    }
    if (step.operation == Operation::Figure) return step.value;
    std::vector<double> operands;
    for (const int operand : step.operands) operands.push_back(Evaluate(trace, operand, shown, problems));
    const double value = testing::ApplyOperation(OperationName(step.operation), operands);
    if (!SameBits(value, step.value))
        problems.push_back(std::string(OperationName(step.operation)) + " gives " + std::to_string(value) +
                           ", recorded " + std::to_string(step.value));
    return value;
}

// Everything wrong with the explanations of one return: values the
// recording run works otherwise than the plain one, computed lines left
// without an explanation, explanations that do not give their line's value.
std::vector<std::string> ExplanationProblems(const LineValues& typed) {
    LineValues plain = typed;
    RecalculateReturn(plain, TaxTables1989);
    const WorkedReturn worked = WorkReturn(typed, TaxTables1989);
    std::vector<std::string> problems;
    for (int line = 0; line <= Catalogue.lineCount; ++line) {
        const auto index = static_cast<std::size_t>(line);
        const std::string name(LineIdentifier(line));
        if (!SameBits(plain[index], worked.values[index]))
            problems.push_back(name + ": recorded run gives " + std::to_string(worked.values[index]) + ", plain run " +
                               std::to_string(plain[index]));
        if (Catalogue[line].computed == 1 && !IsWorked(worked, line)) problems.push_back(name + ": not explained");
        if (!IsWorked(worked, line)) continue;
        std::vector<std::string> found;
        const double value = Evaluate(worked.trace, worked.trace.stepOfLine(line), worked.values, found);
        if (!SameBits(value, worked.values[index]))
            found.push_back("evaluates to " + std::to_string(value) + ", shows " +
                            std::to_string(worked.values[index]));
        for (const std::string& problem : found) problems.push_back(name + ": " + problem);
    }
    return problems;
}

TEST(Explanations, EvaluateToTheirLinesOverGeneratedReturns) {
    std::mt19937 random(1989);
    int failing = 0;
    for (int n = 0; n < GeneratedReturnCount && failing < 5; ++n) {
        const LineValues typed = testing::GeneratedReturn(random);
        const std::vector<std::string> problems = ExplanationProblems(typed);
        if (problems.empty()) continue;
        ++failing;
        std::ostringstream shown;
        for (std::size_t k = 0; k < problems.size() && k < 5; ++k) shown << "\n  " << problems[k];
        ADD_FAILURE() << "generated return " << n << ":" << shown.str();
    }
}

TEST(Explanations, EvaluateToTheirLinesOnTheWorkedReturns) {
    for (const testing::WorkedReturn& r : testing::FormRuleReturns()) {
        LineValues typed{};
        for (const testing::Line& line : r.typed) typed[static_cast<std::size_t>(line.index)] = line.amount;
        const std::vector<std::string> problems = ExplanationProblems(typed);
        EXPECT_TRUE(problems.empty()) << r.name << ": " << problems.front();
    }
}

// Wages, a self-employment profit and a short-term loss beyond the limit:
// the tax table, the standard deduction, the SE wage base and tax, and the
// capital-loss limit and carryover.
LineValues GoldenReturn() {
    LineValues typed{};
    typed[Form1040::FilingStatusCode] = 1;
    typed[Form1040::ExemptionCount] = 1;
    typed[Form1040::Line7] = 24000;
    typed[ScheduleC::Line1] = 9000;
    typed[ScheduleC::Line8] = 1500;
    typed[ScheduleD::Line2A] = -9000;
    typed[ScheduleA::Line1A] = 2500;
    return typed;
}

TEST(Explanations, OfAFewLinesAreTheGoldenTexts) {
    const WorkedReturn worked = WorkReturn(GoldenReturn(), TaxTables1989);
    std::string text;
    for (const int line : {Form1040::Line7, ScheduleC::Line1, Form1040::Line13, Form1040::Line34, Form1040::Line37,
                           Form1040::Line38, Form1040::Line48, ScheduleA::Line3, ScheduleDPage2::Line19,
                           ScheduleDPage2::Line24, ScheduleSE::Line4, ScheduleSE::Line9})
        text += ExplainLine(worked, line);
    testing::ExpectMatchesGolden(text, "explained_lines.txt");
}

// The rule that decided a line is named with the figures of the law, each
// with its source.
TEST(Explanations, NameTheRuleThatDecidedTheLine) {
    struct RuleCase {
        std::string name;
        std::vector<testing::Line> typed;
        int line;
        std::vector<std::string> words;
    };
    namespace F = Form1040;
    const RuleCase cases[] = {
        {.name = "top_range_with_the_phase_out",
         .typed = {{F::FilingStatusCode, 1}, {F::ExemptionCount, 2}, {F::Line7, 150000}},
         .line = F::Line38,
         .words = {"TAX RATE SCHEDULE X, OVER 93,130, WITH THE EXEMPTION PHASE-OUT",
                   "THE PHASE-OUT RATE 5%: 1989 TAX RATE SCHEDULES, IRC SECTION 1(G)",
                   "THE PHASE-OUT CAP PER EXEMPTION 560.00"}},
        {.name = "schedule_above_the_table",
         .typed = {{F::FilingStatusCode, 2}, {F::ExemptionCount, 2}, {F::Line7, 70000}},
         .line = F::Line38,
         .words = {"TAX RATE SCHEDULE Y-1, 28% OVER 30,950"}},
        {.name = "separate_capital_loss_limit",
         .typed = {{F::FilingStatusCode, 3}, {ScheduleD::Line9A, -5000}},
         .line = ScheduleDPage2::Line19,
         .words = {"THE MARRIED FILING SEPARATELY LIMIT -1,500.00", "AND FORM 1040 LINE 1-5 (3.00) IS 3.00"}},
        {.name = "wages_above_the_se_wage_base",
         .typed = {{ScheduleC::Line1, 5000}, {ScheduleSE::Line5, 50000}},
         .line = ScheduleSE::Line9,
         .words = {"0.00, SINCE LINE 5 (50,000.00) IS AT LEAST LINE 4 (48,000.00)"}},
        {.name = "status_out_of_bounds",
         .typed = {{F::FilingStatusCode, 7}},
         .line = F::FilingStatusCode,
         .words = {"A STATUS OUTSIDE 1 TO 5 IS WORKED AS 2: 2.00"}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineValues typed{};
        for (const testing::Line& line : c.typed) typed[static_cast<std::size_t>(line.index)] = line.amount;
        const std::string text = ExplainLine(WorkReturn(typed, TaxTables1989), c.line);
        for (const std::string& words : c.words) EXPECT_NE(text.find(words), std::string::npos) << text;
    }
}

// A typed line names the lines worked from it, as the return stands: the
// SE lines only once Schedule SE is worked.
TEST(Explanations, OfATypedLineNameTheLinesWorkedFromIt) {
    LineValues typed{};
    typed[ScheduleC::Line1] = 300;
    EXPECT_EQ(ExplainLine(WorkReturn(typed, TaxTables1989), ScheduleSE::Line5),
              "SCHEDULE SE LINE 5 TOT SS WAGES & TIPS = 0.00 AS TYPED. USED ON NO LINE AS THE RETURN STANDS\n");
    typed[ScheduleC::Line1] = 3000;
    EXPECT_EQ(ExplainLine(WorkReturn(typed, TaxTables1989), ScheduleSE::Line5),
              "SCHEDULE SE LINE 5 TOT SS WAGES & TIPS = 0.00 AS TYPED. USED ON: LINE 6\n");
    EXPECT_EQ(ExplainLineBriefly(WorkReturn(typed, TaxTables1989), ScheduleC::Line25B),
              "SCHEDULE C LINE 25B MEALS = 0.00 AS TYPED. USED ON: LINE 25C, LINE 25D, LINE 29");
}

}  // namespace
}  // namespace tax1989
