// The printer channel: the screen's item rules on 80-column printer lines.
#pragma once

#include <string>

#include "system/PrinterDevice.h"
#include "ui/ItemWriter.h"

namespace tax1989 {

// The printer's line width, and the byte that ejects a sheet.
inline constexpr int PrinterColumns = 80;
inline constexpr char FormFeed = '\f';

// Writes items to the printer device as a byte stream: CR LF line ends, a
// wrap right after a printable character fills column 80, characters below
// 32 keeping the column (CR returning it to 1).
//
// One port is one printout: the device is opened when the port is made and
// closed by close() at the printout's end, or by the destructor when the
// printout is abandoned. The device is written a sheet at a time: everything
// up to and including the form feed that ejects a page goes in one write,
// and what follows the last form feed goes at close(). Every failure of the
// device is ActionFailure; the bytes before the failing one stay written and
// nothing after it is sent.
class PrinterPort : public ItemWriter {
public:
    explicit PrinterPort(PrinterDevice& device);
    ~PrinterPort() override;
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    // A form feed as a line of its own.
    void writeFormFeed();
    // Sends what is still held and closes the device.
    void close();

protected:
    void putCharacter(unsigned char character) override;
    void putCharacters(std::string_view characters) override;
    void putLaidOut(const TemplateLayout& layout, std::span<const TemplateItem> items) override;
    void lineEnd() override;
    int column() const override { return column_; }

private:
    void flush();

    PrinterDevice& device_;
    // The sheet being built. Its whole lines are sent even when the printout
    // is abandoned for another reason than the device, as they would have
    // been had each line gone out on its own.
    std::string pending_;
    std::size_t wholeLines_ = 0;  // bytes of pending_ up to its last line end
    int column_ = 1;
    bool open_ = false;
};

}  // namespace tax1989
