// The printer channel: line ends, the 80-column wrap and the device's lifetime.
#include "files/PrinterPort.h"

#include "system/ActionFailure.h"

namespace tax1989 {

namespace {
constexpr std::string_view LineEnd = "\r\n";
// A sheet this long without a form feed is sent anyway, so memory stays bounded.
constexpr std::size_t LongestSheet = std::size_t{64} * 1024;
}

PrinterPort::PrinterPort(PrinterDevice& device) : device_(device) {
    device_.open();
    open_ = true;
}

PrinterPort::~PrinterPort() {
    if (!open_) return;
    // Only an abandoned printout gets here; its failure is already on its
    // way, so a second one from sending or closing adds nothing.
    try {
        pending_.resize(wholeLines_);
        flush();
    } catch (const ActionFailure&) {
    }
    try {
        device_.close();
    } catch (const ActionFailure&) {
    }
}

void PrinterPort::writeFormFeed() {
    // The feed ejects the sheet before it, so it goes out with that sheet;
    // the first feed of a printout waits for the sheet after it.
    const bool sheetBefore = !pending_.empty();
    writeText(std::string_view(&FormFeed, 1), true);
    if (sheetBefore) flush();
}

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
    wholeLines_ = pending_.size();
    column_ = 1;
    if (pending_.size() >= LongestSheet) flush();
}

void PrinterPort::flush() {
    if (pending_.empty()) return;
    std::string sheet;
    sheet.swap(pending_);  // dropped even when the device fails: the printout ends here
    wholeLines_ = 0;
    device_.write(sheet);
}

}  // namespace tax1989
