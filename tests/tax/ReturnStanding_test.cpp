// The return's standing from one recalculated copy: the same as comparing both returns and checking the entries afresh.
#include "tax/ReturnStanding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/LineNames.h"
#include "tax/EntryChecks.h"
#include "support/GeneratedReturns.h"
#include "tax/LoadedTables.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

const TaxTables& Tables() { return testing::Loaded().tax; }

// The standing worked out with nothing kept: both returns recalculated, the
// entries checked on their own.
ReturnStanding Afresh(const EditedReturn& taxReturn) {
    const auto problem = FirstEntryProblem(taxReturn.values, Tables());
    return {.fileName = taxReturn.currentFileName,
            .changed = ReturnsDiffer(taxReturn.values, taxReturn.lastLoadedOrSaved, Tables()),
            .entryToCheck = problem ? EntryName(problem->index) : std::string()};
}

// One check through a long session of typing, Esc, saving, loading and
// zeroing: the kept return it recalculated once must never stand in for
// another.
TEST(StandingCheck, AgreesWithComparingAndCheckingAfreshThroughASession) {
    enum Step { Type, Recalculate, Save, Load, Zero, StepCount };
    constexpr const char* StepNames[] = {"typed", "recalculated", "saved", "loaded", "zeroed"};
    const LineCatalogue& catalogue = testing::Loaded().catalogue;
    std::mt19937 random(19890417);
    std::uniform_int_distribution<int> steps(0, StepCount - 1);
    std::uniform_int_distribution<int> lines(0, catalogue.lineCount - 1);
    std::uniform_int_distribution<int> cents(-500'000, 5'000'000);
    StandingCheck check(Tables());
    EditedReturn taxReturn;
    int changed = 0;
    int unchanged = 0;
    int entries = 0;
    for (int n = 0; n < 4000; ++n) {
        const auto step = static_cast<Step>(steps(random));
        switch (step) {
        case Type: taxReturn.values[lines(random)] = cents(random) / 100.0; break;
        case Recalculate: RecalculateReturn(taxReturn.values, Tables()); break;
        case Save:
            taxReturn.lastLoadedOrSaved = taxReturn.values;
            taxReturn.currentFileName = "SAVED" + std::to_string(n) + ".TAX";
            break;
        case Load:
            taxReturn.values = taxReturn.lastLoadedOrSaved = testing::GeneratedReturn(random);
            taxReturn.currentFileName = "LOADED" + std::to_string(n) + ".TAX";
            break;
        case Zero: taxReturn.values.fill(0); break;
        case StepCount: break;
        }
        const ReturnStanding expected = Afresh(taxReturn);
        ASSERT_EQ(check.standingOf(taxReturn), expected) << "step " << n << ", " << StepNames[step];
        ASSERT_EQ(check.returnChanged(taxReturn), expected.changed) << "step " << n << ", " << StepNames[step];
        (expected.changed ? changed : unchanged) += 1;
        entries += expected.entryToCheck.empty() ? 0 : 1;
    }
    // The session reached every answer.
    EXPECT_GT(changed, 0);
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(entries, 0);
}

// The recalculated copy also answers line 66, which only the recalculated
// overpayment decides.
TEST(StandingCheck, NamesLine66FromTheRecalculatedOverpayment) {
    struct Case {
        const char* name;
        double withheld;  // Form 1040 line 56
        const char* entry;
    };
    const Case cases[] = {
        {"overpaid: line 66 is used", 9000, ""},
        {"nothing overpaid: line 66 is not", 0, "66 TO PAY 1990"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedReturn taxReturn{.currentFileName = "SMITH.TAX"};
        taxReturn.values[Form1040::FilingStatusCode] = 1;
        taxReturn.values[Form1040::ExemptionCount] = 1;
        taxReturn.values[Form1040::Line7] = 21500;
        taxReturn.values[Form1040::Line56] = c.withheld;
        taxReturn.values[Form1040::Line66] = 100;
        StandingCheck check(Tables());
        EXPECT_EQ(check.standingOf(taxReturn),
                  (ReturnStanding{.fileName = "SMITH.TAX", .changed = true, .entryToCheck = c.entry}));
        taxReturn.lastLoadedOrSaved = taxReturn.values;
        EXPECT_EQ(check.standingOf(taxReturn),
                  (ReturnStanding{.fileName = "SMITH.TAX", .changed = false, .entryToCheck = c.entry}));
    }
}

}  // namespace
}  // namespace tax1989
