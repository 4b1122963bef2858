// tax1989 in a web page: the program on the page's terminal, its files in the page's storage.
#include <emscripten.h>
#include <sys/stat.h>

#include <exception>

#include "app/Assembly.h"
#include "ui/Program.h"
#include "ui/RunProgram.h"
#include "web/WebClock.h"
#include "web/WebPrinter.h"
#include "web/WebTerminal.h"

namespace {

// The run is over: the page says so, and how to start again.
EM_JS(void, tax1989_page_ended, (int status, const char* failure),
      { Module.tax1989Page.ended(status, failure ? UTF8ToString(failure) : ""); });

}  // namespace

// The page has no command line and no signals: the program starts as a
// plain "tax1989" does, in the folder of stored files (files.js makes it the
// current one before main).
int main() {
    using namespace tax1989;
    // Emscripten's runtime starts with a mask of 0777, which would give every
    // saved file no permissions at all (and no way to read it after a
    // reload): the mask a shell gives instead.
    ::umask(022);
    WebClock clock;
    WebPrinter printer;
    int status = 1;
    try {
        WebTerminal terminal;
        Platform platform{terminal, printer, clock};
        ProgramState state(platform);
        AttachEverything(state);
        status = runProgram(state);
    } catch (const std::exception& failure) {
        tax1989_page_ended(1, failure.what());
        return 1;
    }
    tax1989_page_ended(status, nullptr);
    return status;
}
