// The changes made to the return, kept so that they can be undone and redone.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

// One amount of the return as a step found it and as it left it.
struct AmountChange {
    int index = 0;
    double before = 0;
    double after = 0;
};

// One change to the return that undo takes back whole: a line's amount as
// the cursor left it, a zeroing, or a load (which also changes the file the
// return stands for).
struct ReturnStep {
    enum class Kind { Amount, Zero, Load };
    Kind kind = Kind::Amount;
    std::vector<AmountChange> amounts = {};  // every index the step changed, in order
    // A load's file name and the return as the file held it, before and after.
    struct FileSide {
        std::string fileName;
        LineValues lastLoadedOrSaved{};
    };
    std::optional<FileSide> fileBefore = {};
    std::optional<FileSide> fileAfter = {};
};

// The amounts of `after` that differ from `before`, as a step of the kind;
// a load keeps both file sides.
ReturnStep StepBetween(ReturnStep::Kind kind, const EditedReturn& before, const EditedReturn& after);

// Steps in the order they were made; those undone wait to be redone until a
// new step is made.
class ReturnHistory {
public:
    // More steps than a session of typing makes; the oldest go first.
    static constexpr std::size_t StepsKept = 200;

    // Keeps the step, unless it changes nothing; the steps undone are dropped.
    void record(ReturnStep step);
    // Takes back the last step done (or does again the last undone) on the
    // return: the step, or nothing when there is none.
    std::optional<ReturnStep> undo(EditedReturn& taxReturn);
    std::optional<ReturnStep> redo(EditedReturn& taxReturn);

    std::size_t doneCount() const { return done_.size(); }
    std::size_t undoneCount() const { return undone_.size(); }

private:
    std::deque<ReturnStep> done_;
    std::vector<ReturnStep> undone_;
};

// Row 24 after an undo or a redo (UTF-8): "UNDONE: LINE 7 WAGES 21,500.00"
// with the amount the line now holds, "UNDONE: ZERO ALL VARIABLES",
// "REDONE: LOAD FILE SMITH.TAX" (the file it loaded); "NOTHING TO UNDO" for no step.
std::string UndoneText(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step);
std::string RedoneText(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step);

// An amount as row 24 shows it: thousands apart, two decimals ("-1,234.50").
std::string GroupedAmountText(double value);

}  // namespace tax1989
