// Seeded random walks of keys through the whole program, every screen checked on the way.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "support/ProgramWalk.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

using walk::WalkEnd;
using walk::WalkSettings;

struct WalkCase {
    const char* name;
    unsigned seed;
    WalkSettings settings;
    int steps;
};

std::ostream& operator<<(std::ostream& out, const WalkCase& c) {
    return out << c.name << " (seed " << c.seed << ", colour " << c.settings.colour << ", single page "
               << c.settings.singlePage << ", failing printer " << c.settings.printerFails << ")";
}

class KeyWalk : public ::testing::TestWithParam<WalkCase> {};

// Steps drawn evenly from every key step; when the program is left, it is
// started again on the rest of the keys, so one walk covers several runs.
TEST_P(KeyWalk, EveryScreenHoldsWhatTheProgramPromises) {
    const WalkCase& walkCase = GetParam();
    testing::TemporaryDirectory directory;
    std::mt19937 random(walkCase.seed);
    const auto& steps = walk::KeySteps();
    std::uniform_int_distribution<std::size_t> pick(0, steps.size() - 1);

    std::deque<KeyText> rest;
    for (int i = 0; i < walkCase.steps; ++i)
        for (const KeyText& key : steps[pick(random)].keys) rest.push_back(key);

    walk::WalkCounts total;
    int runs = 0;
    for (;;) {
        std::deque<KeyText> keys;
        for (const KeyText& key : walk::StartingKeys(walkCase.settings)) keys.push_back(key);
        keys.insert(keys.end(), rest.begin(), rest.end());
        const walk::WalkOutcome outcome = walk::RunWalk(walkCase.settings, keys);
        ++runs;
        ASSERT_NE(outcome.end, WalkEnd::Violation)
            << walkCase << ", run " << runs << ", key " << outcome.counts.keys << ": " << outcome.violation;
        total.keys += outcome.counts.keys;
        total.formPageScreens += outcome.counts.formPageScreens;
        total.escapes += outcome.counts.escapes;
        total.menuScreens += outcome.counts.menuScreens;
        total.leaves += outcome.counts.leaves;
        if (outcome.end == WalkEnd::KeysRanOut) break;
        rest = std::move(keys);
    }
    // A walk that never reached a form page or never pressed Esc there would
    // prove nothing; these seeds are known to go everywhere.
    EXPECT_GT(total.formPageScreens, 0) << walkCase;
    EXPECT_GT(total.escapes, 0) << walkCase;
    EXPECT_GT(total.menuScreens, 0) << walkCase;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, KeyWalk,
    ::testing::Values(WalkCase{"colour", 1989, {.colour = true}, 4000},
                      WalkCase{"monochrome", 1040, {.colour = false}, 4000},
                      WalkCase{"single_page_display", 65, {.colour = true, .singlePage = true}, 3000},
                      WalkCase{"failing_printer", 400, {.colour = false, .printerFails = true}, 3000}),
    [](const ::testing::TestParamInfo<WalkCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tax1989
