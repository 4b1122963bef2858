// The rescue file: written only for a return that differs from what was last loaded or saved, never over a file.
#include "app/Rescue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "files/ReturnFile.h"
#include "system/WriteFully.h"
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
        // O_EXCL: an existing file, or a link of that name, is never written.
        const int file = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) break;
        // No fsync: the file is the kernel's once written and outlives the
        // process; waiting for the disk (seconds on a busy one) would keep
        // an ending program alive past the time it is given.
        bool written = WriteFully(file, bytes);
        written = ::close(file) == 0 && written;
        if (written) return "tax1989: the return was not saved; it was written to " + name;
        ::unlinkat(directory, name.c_str(), 0);
        break;
    }
    return "tax1989: the return was not saved, and no rescue file could be written";
}

}  // namespace tax1989
