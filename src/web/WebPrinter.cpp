// The printout offered by the page.
#include "web/WebPrinter.h"

#include <emscripten.h>

namespace tax1989 {

namespace {

EM_JS(void, tax1989_page_printed, (const char* name), { Module.tax1989Page.printed(UTF8ToString(name)); });

}  // namespace

void WebPrinter::close() {
    file_.close();
    tax1989_page_printed(LinePrinterFileName);
}

}  // namespace tax1989
