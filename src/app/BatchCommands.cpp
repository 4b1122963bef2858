// The batch commands: the program's own loading, recalculation and printing, to standard output.
#include "app/BatchCommands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "app/CommandLine.h"
#include "app/ReturnListing.h"
#include "files/FileDialog.h"
#include "files/PrintedReturn.h"
#include "files/VariableList.h"
#include "model/NumberText.h"
#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"

#ifndef TAX1989_VERSION
#error "TAX1989_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace tax1989 {

namespace {

constexpr int DoneStatus = 0;
constexpr int FailedStatus = 1;  // a FILE that does not load, or standard output that fails

// The batch commands run the program's state on a terminal that is never
// shown: the screen model behind it takes what the printing actions clear,
// and no batch command waits for a key.
class UnseenTerminal : public Terminal {
public:
    void present(const Frame&) override {}
    KeyText readKey() override { throw std::logic_error("a batch command asked for a key"); }
};

// Holds one printout; it reaches standard output only once it is whole.
class HeldPrinter : public PrinterDevice {
public:
    void open() override { bytes.clear(); }
    void write(std::string_view written) override { bytes += written; }
    void close() override {}

    std::string bytes;
};

void Report(std::string_view message) {
    const std::string line = "tax1989: " + std::string(message) + "\n";
    WriteFully(STDERR_FILENO, line);
}

// Standard output that has stopped taking bytes ends the command: what
// follows would be lost as well.
struct OutputClosed {};

void Send(std::string_view bytes) {
    if (WriteFully(STDOUT_FILENO, bytes)) return;
    Report(std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "takes no more bytes"));
    throw OutputClosed{};
}

// The FILE of the command line as LOAD FILE loads the answer FILE: the
// dialog's completion of the name, then the whole file or nothing. Nothing,
// the failure reported, when it does not load.
std::optional<LoadedReturn> ReadFileArgument(const std::string& file) {
    const std::string name = CompletedFileName(file);
    try {
        return ReadNamedReturnFile(name);
    } catch (const ActionFailure& failure) {
        Report(name + ": " + failure.what());
        return std::nullopt;
    }
}

// The program as it stands after start-up, without a screen.
struct BatchProgram {
    explicit BatchProgram(Clock& clock) : platform{terminal, printer, clock}, state(platform) {
        AttachEverything(state);
    }

    // False, the failure reported, when the file does not load.
    bool load(const std::string& file) {
        const std::optional<LoadedReturn> loaded = ReadFileArgument(file);
        if (!loaded) return false;
        PutLoadedReturn(state, *loaded);
        // Worked all the same, as the screen works it; the entry is named.
        if (const auto problem = FirstEntryProblem(state.values, state.taxTables))
            Report(loaded->name + ": line " + EntryName(problem->index) + ": " + problem->what);
        return true;
    }

    void recalculate() { RecalculateReturn(state.values, state.taxTables); }

    UnseenTerminal terminal;
    HeldPrinter printer;
    Platform platform;
    ProgramState state;
};

int PrintReturns(BatchProgram& program, const std::vector<std::string>& files) {
    int status = DoneStatus;
    for (const std::string& file : files) {
        if (!program.load(file)) {
            status = FailedStatus;
            continue;
        }
        PrintReturn(program.state, [&] { program.recalculate(); });
        Send(program.printer.bytes);
    }
    return status;
}

int PrintVariables(BatchProgram& program, const std::vector<std::string>& files) {
    if (!files.empty() && !program.load(files.front())) return FailedStatus;
    PrintVariableList(program.state);
    Send(program.printer.bytes);
    return DoneStatus;
}

int ShowReturn(BatchProgram& program, const std::string& file, ShowFormat format) {
    if (!program.load(file)) return FailedStatus;
    program.recalculate();
    Send(ReturnListing(program.state.catalogue, program.state.values, format));
    return DoneStatus;
}

// The tax as the tax-table tool shows it, without the sign position.
int ShowTax(BatchProgram& program, const CommandLine& line) {
    const double tax = TaxOnIncome(line.income, line.filingStatus, line.exemptions, program.state.taxTables);
    std::string text = PlainNumberText(tax);
    if (text.starts_with(' ')) text.erase(0, 1);
    Send(text + "\n");
    return DoneStatus;
}

int RunBatch(const CommandLine& line, Clock& clock) {
    BatchProgram program(clock);
    switch (line.command) {
        case Command::Print:
            return PrintReturns(program, line.files);
        case Command::Variables:
            return PrintVariables(program, line.files);
        case Command::Show:
            return ShowReturn(program, line.files.front(), line.format);
        default:
            return ShowTax(program, line);
    }
}

}  // namespace

ColourChoice StartingColours(ColourOption option, const char* noColour) {
    if (option == ColourOption::Colour) return ColourChoice::Colour;
    if (option == ColourOption::Monochrome) return ColourChoice::Monochrome;
    if (noColour != nullptr && *noColour != '\0') return ColourChoice::Monochrome;
    return ColourChoice::Ask;
}

std::optional<int> RunWithoutTerminal(int argc, char* argv[], Clock& clock, std::optional<LoadedReturn>& opening,
                                      ColourChoice& colours) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = ParseCommandLine(arguments);
    colours = StartingColours(line.colours, std::getenv("NO_COLOR"));
    try {
        switch (line.command) {
            case Command::Interactive:
                if (line.files.empty()) return std::nullopt;
                opening = ReadFileArgument(line.files.front());
                if (!opening) return FailedStatus;
                return std::nullopt;
            case Command::Help:
                Send(HelpText());
                return DoneStatus;
            case Command::Version:
                Send("tax1989 " TAX1989_VERSION "\n");
                return DoneStatus;
            case Command::Wrong:
                Report(line.problem);
                WriteFully(STDERR_FILENO, UsageText());
                return WrongCommandLineStatus;
            default:
                return RunBatch(line, clock);
        }
    } catch (const OutputClosed&) {
        return FailedStatus;
    } catch (const std::exception& failure) {
        Report(failure.what());
        return FailedStatus;
    }
}

}  // namespace tax1989
