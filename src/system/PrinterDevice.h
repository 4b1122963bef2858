// The printer as a byte stream that may fail.
#pragma once

#include <string>
#include <string_view>

namespace tax1989 {

// The byte stream of the printer. Every operation raises ActionFailure when
// the printer is not ready; what was written before stays written.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual void open() = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
    // Where the printouts go, as the screen names it (UTF-8).
    virtual std::string name() const { return "THE PRINTER"; }
};

}  // namespace tax1989
