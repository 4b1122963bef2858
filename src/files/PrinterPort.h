// The printer channel: the screen's item rules on 80-column printer lines.
#pragma once

#include <string>

#include "ui/Platform.h"
#include "ui/ItemWriter.h"

namespace tax1989 {

inline constexpr int PrinterColumns = 80;
inline constexpr char FormFeed = '\f';

// Writes items to the printer device as a byte stream: CR LF line ends, a
// wrap right after a printable character fills column 80, characters below
// 32 keeping the column (CR returning it to 1).
//
// One port is one printout: the device is opened when the port is made and
// closed by close() at the printout's end, or by the destructor when the
// printout is abandoned. Every failure of the device is ActionFailure; the
// bytes before the failing one stay written and nothing after it is sent.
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
    void lineEnd() override;
    int column() const override { return column_; }

private:
    void flush();

    PrinterDevice& device_;
    // Bytes of the line being built; sent to the device at each line end, so
    // the device sees whole lines and a failure stops at the line it hits.
    std::string pending_;
    int column_ = 1;
    bool open_ = false;
};

}  // namespace tax1989
