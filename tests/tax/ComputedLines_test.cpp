// The catalogue's computed flags against what the recalculation and the entry checks do, over generated returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "model/LineCatalogue.h"
#include "model/LineNames.h"
#include "support/GeneratedReturns.h"
#include "tax/EntryChecks.h"
#include "tax/LoadedTables.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

const TaxTables& Tables() { return testing::Loaded().tax; }

constexpr int GeneratedReturnCount = 20'000;

bool IsComputed(int line) { return Catalogue[line].computed != 0; }

// An entry no check names: a filing status of 1, a count or amount of 0.
double PlainEntry(int index) { return index == Form1040::FilingStatusCode ? 1 : 0; }

// A line flagged as typed that the recalculation writes, or an entry it
// corrects that the checks do not name, leaves the user with an amount
// changed under their eyes and no word of it on row 24.
TEST(ComputedLines, TheTypedLinesTheRecalculationChangesAreTheEntriesTheChecksName) {
    std::mt19937 random(19890417);
    std::set<int> everNamed;
    std::set<int> everChanged;
    for (int n = 0; n < GeneratedReturnCount; ++n) {
        LineValues values = testing::GeneratedReturn(random);
        std::set<int> named;
        // Each round takes the word of the first check: the entry as the
        // recalculation works it, or a plain one when the recalculation
        // keeps it as typed but uses it otherwise (a fraction, a negative
        // count); then the next entry is looked for.
        for (int round = 0;; ++round) {
            ASSERT_LE(round, 5) << "return " << n << ": the checks keep naming entries";
            LineValues worked = values;
            RecalculateReturn(worked, Tables());
            std::vector<int> changed;
            for (int line = 0; line <= Catalogue.lineCount; ++line)
                if (!IsComputed(line) && worked[line] != values[line]) changed.push_back(line);
            everChanged.insert(changed.begin(), changed.end());
            const std::optional<EntryProblem> problem = FirstEntryProblem(values, Tables());
            if (!problem) {
                ASSERT_TRUE(changed.empty())
                    << "return " << n << ": typed line [" << changed.front() << "] changed and no check names it";
                break;
            }
            ASSERT_TRUE(changed.empty() || problem->index <= changed.front())
                << "return " << n << ": [" << changed.front() << "] changed before the entry named, [" << problem->index
                << "]";
            ASSERT_TRUE(named.insert(problem->index).second)
                << "return " << n << ": [" << problem->index << "] named again once worked";
            everNamed.insert(problem->index);
            const bool corrected = std::find(changed.begin(), changed.end(), problem->index) != changed.end();
            values[problem->index] = corrected ? worked[problem->index] : PlainEntry(problem->index);
        }
    }
    // Each check names an entry the recalculation corrects in some return.
    EXPECT_EQ(everNamed, everChanged);
}

// A computed line the recalculation does not write, or reads before it
// writes it, would show what a loaded file held: each starts as NaN here.
TEST(ComputedLines, EveryComputedLineIsWrittenBeforeItIsRead) {
    std::mt19937 random(19890418);
    for (int n = 0; n < GeneratedReturnCount; ++n) {
        LineValues worked = testing::GeneratedReturn(random);
        LineValues poisoned = worked;
        for (int line = 0; line <= Catalogue.lineCount; ++line)
            if (IsComputed(line)) poisoned[line] = std::numeric_limits<double>::quiet_NaN();
        RecalculateReturn(worked, Tables());
        RecalculateReturn(poisoned, Tables());
        for (int line = 0; line <= Catalogue.lineCount; ++line) {
            ASSERT_FALSE(std::isnan(poisoned[line]))
                << "return " << n << ": computed line [" << line << "] not written";
            ASSERT_EQ(poisoned[line], worked[line]) << "return " << n << ": [" << line << "]";
        }
    }
}

}  // namespace
}  // namespace tax1989
