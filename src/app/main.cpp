// tax1989: the program's entry. Runs the command line, or builds the real platform and runs the program.
#include <csignal>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "batch/BatchCommands.h"
#include "batch/Messages.h"
#include "batch/CommandLine.h"
#include "app/Rescue.h"
#include "system/Directory.h"
#include "system/LinePrinterFile.h"
#include "system/SystemClock.h"
#include "terminal/TtyTerminal.h"
#include "ui/RunProgram.h"

int main(int argc, char* argv[]) {
    using namespace tax1989;
    // A write beyond a file-size limit fails as a full disk does, instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    SystemClock clock;
    std::optional<LoadedReturn> opening;
    Start start;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = ParseCommandLine(arguments);
    if (const std::optional<int> status = RunWithoutTerminal(line, clock, opening, start)) return *status;
    // Where a return that a signal would lose is written.
    const int startDirectory = HoldCurrentDirectory();
    std::unique_ptr<TtyTerminal> terminal;
    try {
        terminal = TtyTerminal::Open(STDIN_FILENO, STDOUT_FILENO, start.mouse);
    } catch (const TerminalUnavailable& failure) {
        ReportOnStandardError(failure.what());
        return 1;
    }
    LinePrinterFile printer;
    Platform platform{*terminal, printer, clock};
    ProgramState state(platform);
    AttachEverything(state);
    if (opening) PutLoadedReturn(state.taxReturn, *opening);
    try {
        return runProgram(state, start.colours, start.look);
    } catch (const EndingSignal& ending) {
        // The return first, then the terminal; neither waits for a device.
        const std::string rescued = RescueReturn(state.taxReturn, state.tables.taxTables, startDirectory);
        terminal->giveBack(rescued.empty() ? std::string() : rescued + "\n");
        terminal.reset();
        EndBySignal(ending.signal);
    } catch (const std::exception& failure) {
        terminal.reset();  // the terminal as it was, before the message
        ReportOnStandardError(failure.what());
        return 1;
    }
}
