// The rescue file: written only for a return that differs from what was last loaded or saved, never over a file.
#include "app/Rescue.h"

#include <string>

#include "files/ReturnFile.h"
#include "system/PlainFiles.h"
#include "tax/EntryChecks.h"

namespace tax1989 {

namespace {

constexpr int RescueNames = 10;  // RESCUE.TAX, then RESCUE1.TAX to RESCUE9.TAX

std::string RescueName(int number) { return number == 0 ? "RESCUE.TAX" : "RESCUE" + std::to_string(number) + ".TAX"; }

}  // namespace

bool ReturnNeedsRescue(const EditedReturn& taxReturn, const TaxTables& taxTables) {
    // Every amount of the return is in its file, so the whole return is compared.
    return ReturnsDiffer(taxReturn.values, taxReturn.lastLoadedOrSaved, taxTables);
}

std::string RescueReturn(const EditedReturn& taxReturn, const TaxTables& taxTables, int directory) {
    if (!ReturnNeedsRescue(taxReturn, taxTables)) return {};
    const std::string bytes = ReturnFileText(taxReturn.values);
    for (int number = 0; number < RescueNames; ++number) {
        const std::string name = RescueName(number);
        const NewFileOutcome outcome = WriteNewFile(directory, name, bytes);
        if (outcome == NewFileOutcome::NameTaken) continue;
        if (outcome == NewFileOutcome::Written) return "tax1989: the return was not saved; it was written to " + name;
        break;
    }
    return "tax1989: the return was not saved, and no rescue file could be written";
}

}  // namespace tax1989
