// tax1989: the program's entry. Runs the command line, or builds the real platform and runs the program.
#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/Assembly.h"
#include "app/BatchCommands.h"
#include "app/Rescue.h"
#include "files/LinePrinterFile.h"
#include "terminal/SystemClock.h"
#include "terminal/TtyTerminal.h"

int main(int argc, char* argv[]) {
    using namespace tax1989;
    // A write beyond a file-size limit fails as a full disk does, instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    SystemClock clock;
    std::optional<LoadedReturn> opening;
    ColourChoice colours = ColourChoice::Ask;
    if (const std::optional<int> status = RunWithoutTerminal(argc, argv, clock, opening, colours)) return *status;
    // Where a return that a signal would lose is written.
    const int startDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        return runProgram(state, colours);
    } catch (const EndingSignal& ending) {
        const std::string rescued = RescueReturn(state, startDirectory < 0 ? AT_FDCWD : startDirectory);
        terminal.reset();
        if (!rescued.empty()) std::fprintf(stderr, "%s\n", rescued.c_str());
        EndBySignal(ending.signal);
    } catch (const std::exception& failure) {
        terminal.reset();  // the terminal as it was, before the message
        std::fprintf(stderr, "tax1989: %s\n", failure.what());
        return 1;
    }
}
