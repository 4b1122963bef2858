// tax1989: the program's entry. Builds the real platform and runs the program.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/Assembly.h"
#include "files/LinePrinterFile.h"
#include "terminal/SystemClock.h"
#include "terminal/TtyTerminal.h"

int main() {
    using namespace tax1989;
    std::unique_ptr<TtyTerminal> terminal;
    try {
        terminal = TtyTerminal::Open();
    } catch (const TerminalUnavailable& failure) {
        std::fprintf(stderr, "tax1989: %s\n", failure.what());
        return 1;
    }
    SystemClock clock;
    LinePrinterFile printer;
    Platform platform{*terminal, printer, clock};
    ProgramState state(platform);
    AttachEverything(state);
    try {
        return runProgram(state);
    } catch (const std::exception& failure) {
        terminal.reset();  // the terminal as it was, before the message
        std::fprintf(stderr, "tax1989: %s\n", failure.what());
        return 1;
    }
}
