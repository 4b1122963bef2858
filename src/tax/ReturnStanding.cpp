// The return's standing from one recalculated copy of it, against the kept return recalculated once.
#include "tax/ReturnStanding.h"

#include <cstring>

#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {

namespace {

LineValues Recalculated(const LineValues& values, const TaxTables& tables) {
    LineValues worked = values;
    RecalculateReturn(worked, tables);
    return worked;
}

// Bit for bit, as the check means: the recalculation of equal bits gives
// equal bits, while by value 0 equals -0 and a NaN equals nothing. A loop
// over the amounts would cost more than the recalculation it saves; one
// memcmp costs a fraction of it.
bool SameBits(const LineValues& a, const LineValues& b) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared, not the values
    return std::memcmp(a.data(), b.data(), sizeof(LineValues)) == 0;
}

}  // namespace

const LineValues& StandingCheck::workedKept(const LineValues& kept) {
    if (!kept_ || !SameBits(*kept_, kept)) {
        kept_ = kept;
        workedKept_ = Recalculated(kept, tables_);
    }
    return workedKept_;
}

bool StandingCheck::returnChanged(const EditedReturn& taxReturn) {
    // The recalculation changes the computed lines of a return just loaded
    // (and of the empty one) without anything new in it, so equal amounts
    // are the only shortcut.
    if (taxReturn.values == taxReturn.lastLoadedOrSaved) return false;
    return Recalculated(taxReturn.values, tables_) != workedKept(taxReturn.lastLoadedOrSaved);
}

ReturnStanding StandingCheck::standingOf(const EditedReturn& taxReturn) {
    ReturnStanding standing{.fileName = taxReturn.currentFileName};
    std::optional<EntryProblem> problem;
    if (taxReturn.values == taxReturn.lastLoadedOrSaved) {
        problem = FirstEntryProblem(taxReturn.values, tables_);
    } else {
        // The one copy serves both questions.
        const LineValues worked = Recalculated(taxReturn.values, tables_);
        standing.changed = worked != workedKept(taxReturn.lastLoadedOrSaved);
        problem = FirstEntryProblem(taxReturn.values, worked);
    }
    if (problem) standing.entryToCheck = EntryName(problem->index);
    return standing;
}

}  // namespace tax1989
