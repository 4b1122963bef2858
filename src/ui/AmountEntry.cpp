// The amount typed on a form line: each key's effect, and the keys taken back.
#include "ui/AmountEntry.h"

#include <cmath>

namespace tax1989 {

namespace {

// The entry factors are 32-bit constants widened to 64 bits, so a typed 1.23
// is held as 1 + 2 * 0.10000000149011612 + 3 * 0.009999999776482582.
constexpr double TenthsFactor = static_cast<double>(0.1f);
constexpr double HundredthsFactor = static_cast<double>(0.01f);

// Whole digits never take an amount beyond this, above 0 and, after a
// leading minus, below it.
constexpr double WholeDigitCap = 999999;

}  // namespace

void AmountEntry::keep(double amount) {
    Step kept = now_;
    kept.amount = amount;
    before_.push_back(kept);
}

bool AmountEntry::digit(double& amount, int digit) {
    const int sign = now_.digitSign;
    double next = amount;
    bool cut = false;
    lastDigitCut_ = false;
    EntryState state = now_.state;
    switch (now_.state) {
    case EntryState::Fresh:
        next = sign * digit;
        state = EntryState::Whole;
        break;
    case EntryState::Whole: {
        // Without a leading minus only a positive amount is capped: a
        // negative one grows on, but never past the largest amount, so
        // the return never holds an infinity that no file could keep.
        const double grown = amount * 10 + sign * digit;
        if (!std::isfinite(grown)) return false;
        next = sign > 0 ? (grown > WholeDigitCap ? WholeDigitCap : grown)
                        : (grown < -WholeDigitCap ? -WholeDigitCap : grown);
        cut = next != grown;
        break;
    }
    case EntryState::Tenths:
        next = amount + sign * digit * TenthsFactor;
        state = EntryState::Hundredths;
        break;
    case EntryState::Hundredths:
        next = amount + sign * digit * HundredthsFactor;
        state = EntryState::Complete;
        break;
    case EntryState::Complete: return false;  // two decimals are all an amount takes
    }
    keep(amount);
    amount = next;
    lastDigitCut_ = cut;
    now_.state = state;
    now_.onlyMinuses = false;
    return true;
}

void AmountEntry::point(double amount) {
    if (now_.state != EntryState::Fresh && now_.state != EntryState::Whole) return;
    keep(amount);
    now_.state = EntryState::Tenths;
    // A "-" typed after the point is no leading minus; one typed before it
    // still makes the decimals count below 0.
    now_.onlyMinuses = false;
}

bool AmountEntry::minus(double& amount) {
    keep(amount);
    // 0 - v, not -v: the sign of 0 stays positive, so 0 never shows as -0.00.
    amount = 0.0 - amount;
    // Only the minuses typed before anything else make a leading minus; two
    // of them cancel.
    if (now_.onlyMinuses) now_.digitSign = -now_.digitSign;
    return true;
}

bool AmountEntry::takeBack(double& amount) {
    if (before_.empty()) return false;
    now_ = before_.back();
    amount = now_.amount;
    before_.pop_back();
    return true;
}

}  // namespace tax1989
