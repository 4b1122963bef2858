// The printer on this system: the file LPT1.PRN in the current directory.
#pragma once

#include <string>

#include "ui/Platform.h"

namespace tax1989 {

inline constexpr const char* LinePrinterFileName = "LPT1.PRN";

// Appends every printout to LPT1.PRN, so printouts follow one another as on
// paper. The name may be a plain file (created when missing), a named pipe
// read by a spooler, or a link to a printer device. A pipe that nobody reads,
// a directory, a full device or any failing write is a printer that is not
// ready: ActionFailure, never a hang.
class LinePrinterFile : public PrinterDevice {
public:
    explicit LinePrinterFile(std::string path = LinePrinterFileName);
    ~LinePrinterFile() override;
    LinePrinterFile(const LinePrinterFile&) = delete;
    LinePrinterFile& operator=(const LinePrinterFile&) = delete;

    void open() override;
    void write(std::string_view bytes) override;
    void close() override;

private:
    std::string path_;
    int descriptor_ = -1;
};

}  // namespace tax1989
