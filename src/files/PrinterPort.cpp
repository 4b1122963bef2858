// The printer channel: line ends, the 80-column wrap and the device's lifetime.
#include "files/PrinterPort.h"

#include <cstdint>
#include <cstring>

#include "system/ActionFailure.h"

namespace tax1989 {

namespace {
constexpr std::string_view LineEnd = "\r\n";
// A sheet this long without a form feed is sent anyway, so memory stays bounded.
constexpr std::size_t LongestSheet = std::size_t{64} * 1024;

// No byte below 32, looked at eight bytes at a time: a byte below 32 is one
// that subtracting 32 borrows from while its top bit was clear.
bool AllPrintable(std::string_view bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t TopBits = 0x8080808080808080;
    const auto anyBelow32 = [](const char* at) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        return ((word - Ones * 32) & ~word & TopBits) != 0;
    };
    if (bytes.size() < 8) {
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) < 32) return false;
        return true;
    }
    // Whole words, then the last eight bytes, which may overlap the words.
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8)
        if (anyBelow32(bytes.data() + at)) return false;
    return !anyBelow32(bytes.data() + bytes.size() - 8);
}
}  // namespace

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
    } catch (const ActionFailure&) {}
    try {
        device_.close();
    } catch (const ActionFailure&) {}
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
        } catch (const ActionFailure&) {}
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

void PrinterPort::putCharacters(std::string_view characters) {
    // A run of printable characters that ends by column 80 at the latest
    // moves the column along and wraps only at its end, as the characters
    // one by one would.
    const bool printable = AllPrintable(characters);
    if (!printable || column_ + static_cast<int>(characters.size()) > PrinterColumns + 1) {
        ItemWriter::putCharacters(characters);
        return;
    }
    pending_.append(characters);
    column_ += static_cast<int>(characters.size());
    if (column_ > PrinterColumns) lineEnd();
}

void PrinterPort::putLaidOut(const TemplateLayout& layout, std::span<const TemplateItem> items) {
    // Laid out straight onto the sheet; taken back and put character by
    // character when it is not a run that putCharacters takes at once.
    const std::size_t start = pending_.size();
    layout.append(pending_, items);
    const std::string_view laidOut(pending_.data() + start, pending_.size() - start);
    if (AllPrintable(laidOut) && column_ + static_cast<int>(laidOut.size()) <= PrinterColumns + 1) {
        column_ += static_cast<int>(laidOut.size());
        if (column_ > PrinterColumns) lineEnd();
        return;
    }
    const std::string characters(laidOut);
    pending_.resize(start);
    ItemWriter::putCharacters(characters);
}

void PrinterPort::lineEnd() {
    pending_.append(LineEnd);
    wholeLines_ = pending_.size();
    column_ = 1;
    if (pending_.size() >= LongestSheet) flush();
}

void PrinterPort::flush() {
    if (pending_.empty()) return;
    wholeLines_ = 0;
    // Emptied even when the device fails: the printout ends there. The
    // string keeps its room for the next sheet.
    struct Emptied {
        std::string& sheet;
        ~Emptied() { sheet.clear(); }
    } emptied{pending_};
    device_.write(pending_);
}

}  // namespace tax1989
