// tax1989: the program's entry. Runs the command line, or builds the real platform and runs the program.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/Assembly.h"
#include "app/BatchCommands.h"
#include "files/LinePrinterFile.h"
#include "terminal/SystemClock.h"
#include "terminal/TtyTerminal.h"

int main(int argc, char* argv[]) {
    using namespace tax1989;
    SystemClock clock;
    std::optional<LoadedReturn> opening;
    if (const std::optional<int> status = RunWithoutTerminal(argc, argv, clock, opening)) return *status;
    std::unique_ptr<TtyTerminal> terminal;
    try {
        terminal = TtyTerminal::Open();
    } catch (const TerminalUnavailable& failure) {
        std::fprintf(stderr, "tax1989: %s\n", failure.what());
        return 1;
    }
    LinePrinterFile printer;
    Platform platform{*terminal, printer, clock};
    ProgramState state(platform);
    AttachEverything(state);
    if (opening) PutLoadedReturn(state, *opening);
    try {
        return runProgram(state);
    } catch (const std::exception& failure) {
        terminal.reset();  // the terminal as it was, before the message
        std::fprintf(stderr, "tax1989: %s\n", failure.what());
        return 1;
    }
}
