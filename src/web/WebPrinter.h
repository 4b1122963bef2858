// The page's printer: LPT1.PRN among the stored files, offered for download after each printout.
#pragma once

#include <string>
#include <string_view>

#include "system/LinePrinterFile.h"
#include "system/PrinterDevice.h"

namespace tax1989 {

// A page has no printer device: printouts are appended to LPT1.PRN in the
// page's storage, as the terminal program appends them in its folder, and
// the page offers the file for download once a printout is complete.
class WebPrinter : public PrinterDevice {
public:
    void open() override { file_.open(); }
    void write(std::string_view bytes) override { file_.write(bytes); }
    void close() override;
    std::string name() const override { return file_.name(); }

private:
    LinePrinterFile file_;
};

}  // namespace tax1989
