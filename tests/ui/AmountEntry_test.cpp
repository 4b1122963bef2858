// The amount typed on a form line, key by key: Backspace taking keys back, and a leading minus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/AmountEntry.h"

namespace tax1989 {
namespace {

// The expected decimals must be built from the same 32-bit factors widened to double, because the
// tests compare exactly. 0.1f widened is slightly above 0.1, so a sum made with the plain literal
// 0.1 would not be equal.
const double Tenth = static_cast<double>(0.1f);
const double Hundredth = static_cast<double>(0.01f);

// Types the keys: digits, ".", "-", and "<" for Backspace.
double Typed(double start, const std::string& keys, AmountEntry* out = nullptr) {
    // A new entry for each call makes the start value an old amount that nobody typed. That is why
    // a first digit replaces it and why Backspace can return to it but not go behind it.
    AmountEntry entry;
    double amount = start;
    for (char key : keys) {
        if (key == '<')
            entry.takeBack(amount);
        else if (key == '.')
            entry.point(amount);
        else if (key == '-')
            entry.minus(amount);
        else
            entry.digit(amount, key - '0');
    }
    // Copied after the last key, so the caller sees the state the whole script led to. Callers
    // that need only the amount leave the pointer null.
    if (out != nullptr) *out = entry;
    return amount;
}

struct Case {
    const char* name;
    double start;
    const char* keys;
    double amount;
};

TEST(AmountEntry, BackspaceTakesBackTheLastKeyThatActed) {
    // The first case runs 2, 21, 215, 2159, 21590, then back to 2159 and 215, and the two zeros
    // give 2150 and 21500. Ignored keys must leave no trace: in "1.239<" the 9 did nothing, so the
    // one Backspace removes the 3.
    const Case cases[] = {
        {.name = "a mistyped digit corrected", .start = 0, .keys = "21590<<00", .amount = 21500},
        {.name = "back to the amount the line held", .start = 500, .keys = "123<<<", .amount = 500},
        {.name = "more Backspaces than keys change nothing more", .start = 500, .keys = "12<<<<<<", .amount = 500},
        {.name = "on a line never typed", .start = 75, .keys = "<", .amount = 75},
        {.name = "then typing starts afresh", .start = 75, .keys = "<<3", .amount = 3},
        {.name = "the point taken back: digits are whole again", .start = 0, .keys = "12.<5", .amount = 125},
        {.name = "a decimal taken back", .start = 0, .keys = "1.25<7", .amount = 1 + 2 * Tenth + 7 * Hundredth},
        {.name = "an ignored third decimal is no key to take back",
         .start = 0,
         .keys = "1.239<",
         .amount = 1 + 2 * Tenth},
        {.name = "a minus taken back", .start = 0, .keys = "5-<3", .amount = 53},
        {.name = "a minus on the old amount taken back", .start = 25, .keys = "-<", .amount = 25},
        {.name = "the capped digit taken back", .start = 0, .keys = "1234567<", .amount = 123456},
        {.name = "two capped digits taken back", .start = 0, .keys = "1234567<<", .amount = 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so taking a key back has to bring back the very double held
        // before it, without a rounding remainder.
        EXPECT_EQ(Typed(c.start, c.keys), c.amount);
    }
}

TEST(AmountEntry, MinusFirstMakesTheDigitsThatFollowNegative) {
    // A leading minus waits for the digits: "-53" over 300 gives -53, not -300 with digits added.
    // After a digit it flips the amount at once, so "5-3" runs 5, -5, then -50 + 3 = -47.
    const Case cases[] = {
        {.name = "a negative amount as written", .start = 0, .keys = "-500", .amount = -500},
        {.name = "over an old amount", .start = 300, .keys = "-53", .amount = -53},
        {.name = "with decimals", .start = 0, .keys = "-12.34", .amount = -(12 + 3 * Tenth + 4 * Hundredth)},
        {.name = "a point after the minus keeps the old amount", .start = 0, .keys = "-.5", .amount = -5 * Tenth},
        {.name = "two minuses cancel", .start = 0, .keys = "--5", .amount = 5},
        {.name = "minus after digits changes the sign as ever", .start = 0, .keys = "5-3", .amount = -47},
        {.name = "minus after the point changes the sign as ever",
         .start = 0,
         .keys = "1.-5",
         .amount = -1 + 5 * Tenth},
        {.name = "a minus alone changes the old amount's sign", .start = 25, .keys = "-", .amount = -25},
        {.name = "the cap holds below 0 too", .start = 0, .keys = "-1234567", .amount = -999999},
        {.name = "its digits taken back one by one", .start = 40, .keys = "-500<<", .amount = -5},
        {.name = "and the minus too", .start = 40, .keys = "-500<<<<", .amount = 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Typed(c.start, c.keys), c.amount);
    }
    // 0 - 0 keeps the sign of 0 positive, so 0 never shows as -0.00.
    EXPECT_FALSE(std::signbit(Typed(0, "-")));
}

TEST(AmountEntry, StateFollowsTheKeysAndTheirTakingBack) {
    struct StateCase {
        const char* keys;
        EntryState state;
    };
    // The state tells where the next digit goes. A lone minus stays Fresh, since the next digit
    // still has to replace the old amount.
    const StateCase cases[] = {
        {"", EntryState::Fresh},         {"1", EntryState::Whole},       {"1.", EntryState::Tenths},
        {"1.2", EntryState::Hundredths}, {"1.23", EntryState::Complete}, {"1.23<", EntryState::Hundredths},
        {"1.<", EntryState::Whole},      {"1<", EntryState::Fresh},      {"-", EntryState::Fresh},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.keys);
        AmountEntry entry;
        Typed(0, c.keys, &entry);
        EXPECT_EQ(entry.state(), c.state);
    }
    // This sequence checks the return values, which the key scripts above drop: true when a key
    // was typed or taken back, false when there was nothing left to take back.
    AmountEntry entry;
    double amount = 9;
    EXPECT_FALSE(entry.takeBack(amount)) << "nothing typed yet";
    EXPECT_TRUE(entry.digit(amount, 1));
    EXPECT_EQ(amount, 1);
    EXPECT_TRUE(entry.takeBack(amount));
    EXPECT_EQ(amount, 9);
    EXPECT_FALSE(entry.takeBack(amount));
    // Each key acts on the amount as it stands when the key comes.
    EXPECT_TRUE(entry.digit(amount, 5));
    // The amount is changed from outside in mid-entry. The 7 must then give 0 * 10 + 7 = 7; an
    // entry working from its own copy of the 5 would give 57.
    amount = 0;
    EXPECT_TRUE(entry.digit(amount, 7));
    EXPECT_EQ(amount, 7);
}

}  // namespace
}  // namespace tax1989
