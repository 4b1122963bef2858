// The printer on this system: the file LPT1.PRN in the current directory.
#pragma once

#include <chrono>
#include <string>

#include "system/PrinterDevice.h"

namespace tax1989 {

inline constexpr const char* LinePrinterFileName = "LPT1.PRN";

// How long a printer may take no byte at all before it counts as not ready.
inline constexpr std::chrono::milliseconds PrinterPatience{10'000};

// Appends every printout to LPT1.PRN, so printouts follow one another as on
// paper. The name may be a plain file (created when nothing stands there), a
// named pipe read by a spooler, or a link to a printer device. A pipe that
// nobody reads, a link to a device that is not there, a directory, a full
// device, a reader that takes no byte for `patience`, or any failing write is
// a printer that is not ready: ActionFailure, never a hang. A slow printer
// that keeps taking bytes is waited for.
class LinePrinterFile : public PrinterDevice {
public:
    explicit LinePrinterFile(std::string path = LinePrinterFileName,
                             std::chrono::milliseconds patience = PrinterPatience);
    ~LinePrinterFile() override;
    LinePrinterFile(const LinePrinterFile&) = delete;
    LinePrinterFile& operator=(const LinePrinterFile&) = delete;

    void open() override;
    void write(std::string_view bytes) override;
    void close() override;
    std::string name() const override { return path_; }

private:
    std::string path_;
    std::chrono::milliseconds patience_;
    int descriptor_ = -1;
};

}  // namespace tax1989
