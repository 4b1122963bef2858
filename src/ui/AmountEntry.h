// Typing an amount into one form line: digits, "." and "-", and Backspace taking keys back.
#pragma once

#include <vector>

namespace tax1989 {

enum class EntryState { Fresh = 0, Whole = 1, Tenths = 2, Hundredths = 3, Complete = 4 };

// The entry on the line under the cursor, from the amount the line held when
// the cursor came to it. Each key that acts returns true when the amount it
// leaves is to be shown again; amount() is what the line holds after it.
class AmountEntry {
public:
    explicit AmountEntry(double start) : now_{.amount = start} {}

    bool digit(int digit);
    void point();
    bool minus();
    // Takes back the last digit, "." or "-" that acted, back to the amount
    // the line held when the cursor came; false when nothing is left to take back.
    bool takeBack();

    double amount() const { return now_.amount; }
    EntryState state() const { return now_.state; }

private:
    struct Step {
        double amount = 0;
        EntryState state = EntryState::Fresh;
        // -1 once a "-" was the first key on the line and a digit followed
        // (or is yet to follow): digits then take the amount further below 0.
        int digitSign = +1;
        bool onlyMinuses = true;  // no key but "-" typed yet
    };

    Step now_;
    std::vector<Step> before_;  // the step before each key that acted, oldest first
};

}  // namespace tax1989
