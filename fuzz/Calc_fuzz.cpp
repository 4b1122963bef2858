// libFuzzer over calc: any CSV, handed over in pieces of any size, gives one result row or one report per row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "batch/Calc.h"
#include "batch/CalcJobs.h"
#include "batch/CsvReader.h"
#include "ui/FixedTables.h"

namespace {

// A source that hands the bytes over at most `piece` at a time, so that
// records, quotes and CR LF fall across the reader's refills.
tax1989::CsvReader::Source Pieces(std::string_view bytes, std::size_t piece) {
    return [bytes, piece](char* buffer, std::size_t room) mutable {
        const std::size_t taken = std::min({bytes.size(), room, piece});
        std::memcpy(buffer, bytes.data(), taken);
        bytes.remove_prefix(taken);
        return taken;
    };
}

// What a run wrote and reported, the reports one to a line.
struct Written {
    std::string out;
    std::string reports;
    bool allRead = false;
    bool operator==(const Written&) const = default;
};

tax1989::CalcRun RunInto(const tax1989::FixedTables& tables, Written& written) {
    return {.catalogue = tables.catalogue,
            .taxTables = tables.taxTables,
            .lines = {},
            .write = [&written](std::string_view bytes) { written.out += bytes; },
            .report = [&written](std::string_view message) { (written.reports += message) += '\n'; }};
}

std::size_t RecordsIn(std::string_view bytes) {
    tax1989::CsvReader reader(Pieces(bytes, bytes.size() + 1));
    tax1989::CsvRecord record;
    std::size_t records = 0;
    while (reader.next(record)) ++records;
    return records;
}

}  // namespace

// The first byte sets the size of the pieces and the longest record (so that
// the length limits are reached by short inputs); the rest is the CSV.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const tax1989::FixedTables tables;
    const std::size_t piece = 1 + (data[0] & 0x0fU);
    const std::size_t longest = 8 + (std::size_t{data[0]} >> 4U) * 64;
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);

    tax1989::CsvReader reader(Pieces(csv, piece), longest);
    std::string out;
    std::size_t reported = 0;
    const tax1989::CalcRun run{.catalogue = tables.catalogue,
                               .taxTables = tables.taxTables,
                               .lines = {},
                               .write = [&](std::string_view bytes) { out += bytes; },
                               .report = [&](std::string_view) { ++reported; },
                               // An entry of a row read all the same is no row lost.
                               .note = [](std::string_view) {}};
    const bool allRead = tax1989::RunCalc(reader, run);
    if (allRead != (reported == 0)) std::abort();

    // On threads, the input cut into pieces where its records end: the same
    // bytes and reports as one job with the same longest record.
    Written one;
    tax1989::CsvReader whole(Pieces(csv, piece));
    one.allRead = tax1989::RunCalc(whole, RunInto(tables, one));
    Written threaded;
    threaded.allRead = tax1989::RunCalcOnThreads(Pieces(csv, 1 + (data[0] >> 4U)), RunInto(tables, threaded), 3);
    if (!(threaded == one)) std::abort();

    const std::size_t records = RecordsIn(csv);
    // A header that cannot be read is the one report, and nothing is written.
    if (out.empty()) {
        if (records > 0 && reported != 1) std::abort();
        return 0;
    }
    // Else each row after the header is a result row or a report.
    const std::size_t written = RecordsIn(out);
    if (written == 0 || (written - 1) + reported != records - 1) std::abort();
    return 0;
}
