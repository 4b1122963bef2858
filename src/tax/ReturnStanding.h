// How the return in memory stands: whether it differs from the one a file holds, and the entry to check.
#pragma once

#include <optional>

#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "model/TaxTables.h"

namespace tax1989 {

// Works out the return's standing with one recalculated copy of it. The
// return last loaded or saved is recalculated once and kept until another
// takes its place, so a changed amount costs one recalculation, not the
// three that comparing both returns and checking line 66 would each make.
class StandingCheck {
public:
    explicit StandingCheck(const TaxTables& tables) : tables_(tables) {}

    // The file name, whether the return changed (as `returnChanged`), and
    // the first entry that the recalculation cannot use as it stands.
    ReturnStanding standingOf(const EditedReturn& taxReturn);

    // True when the return differs from the one last loaded or saved: once
    // both are recalculated, some amount is not the same.
    bool returnChanged(const EditedReturn& taxReturn);

private:
    // The return last loaded or saved, recalculated.
    const LineValues& workedKept(const LineValues& kept);

    const TaxTables& tables_;
    std::optional<LineValues> kept_;  // the return `workedKept_` was worked from
    LineValues workedKept_{};
};

}  // namespace tax1989
