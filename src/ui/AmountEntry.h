// Typing an amount into one form line: digits, "." and "-", and Backspace taking keys back.
#pragma once

#include <vector>

namespace tax1989 {

enum class EntryState { Fresh = 0, Whole = 1, Tenths = 2, Hundredths = 3, Complete = 4 };

// The entry on the line under the cursor, from the moment the cursor came to
// it. Each key acts on the line's amount as it stands (the return holds it,
// not the entry) and returns true when the amount is to be shown again.
class AmountEntry {
public:
    bool digit(double& amount, int digit);
    void point(double amount);
    bool minus(double& amount);
    // Takes back the last digit, "." or "-" that acted, back to the amount
    // the line held when the cursor came; false when nothing is left to take back.
    bool takeBack(double& amount);

    EntryState state() const { return now_.state; }
    // Whether the last digit that acted took the amount to the cap instead
    // of where it would have grown.
    bool lastDigitCut() const { return lastDigitCut_; }

private:
    struct Step {
        double amount = 0;  // before the key; only what is taken back uses it
        EntryState state = EntryState::Fresh;
        // -1 once a "-" was the first key on the line: digits then take the
        // amount further below 0.
        int digitSign = +1;
        bool onlyMinuses = true;  // no key but "-" typed yet
    };

    // Keeps what a key is about to change, so that it can be taken back.
    void keep(double amount);

    Step now_;
    std::vector<Step> before_;  // the step before each key that acted, oldest first
    bool lastDigitCut_ = false;
};

}  // namespace tax1989
