// The printer channel: line ends, the 80-column wrap and the device's lifetime.
#include "files/PrinterPort.h"

#include "ui/Program.h"

namespace tax1989 {

namespace {
constexpr std::string_view LineEnd = "\r\n";
}

PrinterPort::PrinterPort(PrinterDevice& device) : device_(device) {
    device_.open();
    open_ = true;
}

PrinterPort::~PrinterPort() {
    if (!open_) return;
    // Only an abandoned printout gets here; its failure is already on its
    // way, so a second one from closing adds nothing.
    try {
        device_.close();
    } catch (const ActionFailure&) {
    }
}

void PrinterPort::writeFormFeed() { writeText(std::string_view(&FormFeed, 1), true); }

void PrinterPort::close() {
    if (!open_) return;
    open_ = false;  // the device is not closed twice, whatever happens below
    try {
        flush();
    } catch (const ActionFailure&) {
        try {
            device_.close();
        } catch (const ActionFailure&) {
        }
        throw;
    }
    device_.close();
}

void PrinterPort::putCharacter(unsigned char character) {
    pending_.push_back(static_cast<char>(character));
    if (character == '\r') {
        column_ = 1;
    } else if (character >= 32 && ++column_ > PrinterColumns) {
        lineEnd();
    }
}

void PrinterPort::lineEnd() {
    pending_.append(LineEnd);
    column_ = 1;
    flush();
}

void PrinterPort::flush() {
    if (pending_.empty()) return;
    std::string line;
    line.swap(pending_);  // dropped even when the device fails: the printout ends here
    device_.write(line);
}

}  // namespace tax1989
