// libFuzzer over the return-file reader: any bytes give 256 finite amounts or a reported problem.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/ReturnFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tax1989::ReturnFileReading reading = tax1989::ReadReturnFile(bytes);
    if (reading.problem != tax1989::ReturnFileProblem::None) return 0;
    for (const double value : reading.values)
        if (!std::isfinite(value) || (value == 0 && std::signbit(value))) std::abort();
    return 0;
}
