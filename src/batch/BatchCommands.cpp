// The batch commands: the program's own loading, recalculation and printing, to standard output.
#include "batch/BatchCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "batch/Calc.h"
#include "batch/CommandLine.h"
#include "batch/Messages.h"
#include "batch/ReturnListing.h"
#include "files/FileDialog.h"
#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/VariableList.h"
#include "model/NumberText.h"
#include "system/ActionFailure.h"
#include "system/PrinterDevice.h"
#include "system/WriteFully.h"
#include "pdf/PdfDocument.h"
#include "pdf/PrinterPages.h"
#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"
#include "ui/FixedTables.h"
#include "model/EditedReturn.h"

#ifndef TAX1989_VERSION
#error "TAX1989_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace tax1989 {

namespace {

constexpr int DoneStatus = 0;
constexpr int FailedStatus = 1;  // a FILE that does not load, or standard output that fails

// Holds one printout; it reaches standard output only once it is whole.
class HeldPrinter : public PrinterDevice {
public:
    void open() override { bytes.clear(); }
    void write(std::string_view written) override { bytes += written; }
    void close() override {}

    std::string bytes;
};

void Report(std::string_view message) { ReportOnStandardError(message); }

// Standard output that has stopped taking bytes ends the command: what
// follows would be lost as well.
struct OutputClosed {};

void Send(std::string_view bytes) {
    if (WriteFully(STDOUT_FILENO, bytes)) return;
    Report(std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "takes no more bytes"));
    throw OutputClosed{};
}

// Where the printouts of print and variables go: each to standard output as
// it is made, or each sheet into one PDF document, ended once all are in.
// The PDF is begun only with the first printout, so that a command whose
// files all fail writes nothing.
class PrintoutOutput {
public:
    explicit PrintoutOutput(bool pdf) : pdf_(pdf) {}

    // `headingName` is the file name the headings carry, in UTF-8.
    void take(std::string_view bytes, std::string_view headingName) {
        if (!pdf_) {
            Send(bytes);
            return;
        }
        if (!document_) document_.emplace([this](std::string_view piece) { return sendPiece(piece); });
        for (const PrinterPage& page : PrintoutPages(Cp437View::Bytes(bytes), headingName)) document_->addPage(page);
        checkSent();
    }

    // The document's title, given as the names of the printed files.
    void finish(const std::string& title) {
        if (!document_) return;
        if (document_->finish({.title = title, .creator = "tax1989 " TAX1989_VERSION})) flush();
        checkSent();
    }

private:
    // The library hands the document over in pieces of a few bytes: they
    // reach standard output in blocks, not a write each.
    static constexpr std::size_t BlockSize = std::size_t{64} * 1024;

    bool sendPiece(std::string_view piece) {
        held_ += piece;
        if (held_.size() >= BlockSize) flush();
        return !refused_;
    }

    void flush() {
        if (refused_ || WriteFully(STDOUT_FILENO, held_)) {
            held_.clear();
            return;
        }
        failure_ = errno;
        refused_ = true;
    }

    void checkSent() const {
        if (!refused_) return;
        Report(std::string("standard output: ") + (failure_ != 0 ? std::strerror(failure_) : "takes no more bytes"));
        throw OutputClosed{};
    }

    bool pdf_;
    std::optional<PdfDocument> document_;
    std::string held_;
    bool refused_ = false;
    int failure_ = 0;
};

// The FILE of the command line as LOAD FILE loads the answer FILE: the
// dialog's completion of the name, then the whole file or nothing. Nothing,
// the failure reported, when it does not load.
// An entry of a loaded return that the recalculation cannot use as typed is
// worked all the same, as the screen works it, and named on standard error.
void ReportEntryToCheck(const std::string& name, const LineValues& values, const TaxTables& taxTables) {
    if (const auto problem = FirstEntryProblem(values, taxTables))
        Report(name + ": line " + EntryName(problem->index) + ": " + problem->what);
}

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
    explicit BatchProgram(Clock& outside) : clock(outside) {}

    // False, the failure reported, when the file does not load.
    bool load(const std::string& file) {
        const std::optional<LoadedReturn> loaded = ReadFileArgument(file);
        if (!loaded) return false;
        PutLoadedReturn(taxReturn, *loaded);
        ReportEntryToCheck(loaded->name, taxReturn.values, tables.taxTables);
        return true;
    }

    void recalculate() { RecalculateReturn(taxReturn.values, tables.taxTables); }

    Clock& clock;
    HeldPrinter printer;
    const FixedTables tables;
    EditedReturn taxReturn;
};

int PrintReturns(BatchProgram& program, const std::vector<std::string>& files, PrintoutOutput& output) {
    int status = DoneStatus;
    std::string printed;
    for (const std::string& file : files) {
        if (!program.load(file)) {
            status = FailedStatus;
            continue;
        }
        program.recalculate();
        PrinterPort printer(program.printer);
        PrintReturn(printer, program.tables.catalogue, program.taxReturn, program.clock);
        output.take(program.printer.bytes, program.taxReturn.currentFileName);
        printed += (printed.empty() ? "" : ", ") + program.taxReturn.currentFileName;
    }
    output.finish(printed);
    return status;
}

int PrintVariables(BatchProgram& program, const std::vector<std::string>& files, ShowFormat format,
                   PrintoutOutput& output) {
    if (!files.empty() && !program.load(files.front())) return FailedStatus;
    if (format == ShowFormat::Csv) {
        Send(VariableListing(program.tables.catalogue));
        return DoneStatus;
    }
    PrinterPort printer(program.printer);
    PrintVariableList(printer, program.tables.catalogue);
    output.take(program.printer.bytes, "");
    output.finish("Variable list");
    return DoneStatus;
}

int ShowReturn(BatchProgram& program, const std::string& file, ShowFormat format) {
    if (!program.load(file)) return FailedStatus;
    program.recalculate();
    Send(ReturnListing(program.tables.catalogue, program.taxReturn.values, format));
    return DoneStatus;
}

// Each file loaded and recalculated as show does one; those that do not load
// are reported and left out.
int ShowReturns(const TaxTables& taxTables, const LineCatalogue& catalogue, const std::vector<std::string>& files,
                ShowFormat format) {
    int status = DoneStatus;
    std::vector<NamedReturn> returns;
    for (const std::string& file : files) {
        const std::optional<LoadedReturn> loaded = ReadFileArgument(file);
        if (!loaded) {
            status = FailedStatus;
            continue;
        }
        NamedReturn& named = returns.emplace_back();
        named.file = loaded->name;
        std::copy(loaded->values.begin(), loaded->values.end(), named.values.begin());
        ReportEntryToCheck(named.file, named.values, taxTables);
        RecalculateReturn(named.values, taxTables);
    }
    if (!returns.empty()) Send(ReturnListings(catalogue, returns, format));
    return status;
}

// A failed read of the input ends calc: the rows after it cannot be known.
struct InputFailed {
    std::string message;
};

std::string SystemReason(int error) {
    if (error == ENOENT) return "no such file";
    if (error == EISDIR) return "is a directory";
    return std::strerror(error);
}

// calc from the CSV file, or from standard input for "-" or none.
int CalcCommand(const LineCatalogue& catalogue, const TaxTables& taxTables, const CommandLine& line) {
    const std::string name = line.files.empty() ? "-" : line.files.front();
    const bool standardInput = name == "-";
    const int input = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        Report(name + ": " + SystemReason(errno));
        return FailedStatus;
    }
    const std::string shownName = standardInput ? "standard input" : name;
    CsvReader reader([&](char* buffer, std::size_t room) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(input, buffer, room);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) throw InputFailed{shownName + ": " + SystemReason(errno)};
        }
    });
    const CalcRun run{.catalogue = catalogue,
                      .taxTables = taxTables,
                      .lines = line.lines,
                      .write = [](std::string_view bytes) { Send(bytes); },
                      .report = [](std::string_view message) { Report(message); }};
    int status = FailedStatus;
    try {
        status = RunCalc(reader, run) ? DoneStatus : FailedStatus;
    } catch (const InputFailed& failure) {
        Report(failure.message);
    } catch (...) {
        if (!standardInput) ::close(input);
        throw;
    }
    if (!standardInput) ::close(input);
    return status;
}

// The tax as the tax-table tool shows it, without the sign position.
int ShowTax(BatchProgram& program, const CommandLine& line) {
    const double tax = TaxOnIncome(line.income, line.filingStatus, line.exemptions, program.tables.taxTables);
    std::string text = PlainNumberText(tax);
    if (text.starts_with(' ')) text.erase(0, 1);
    Send(text + "\n");
    return DoneStatus;
}

int RunBatch(const CommandLine& line, Clock& clock) {
    if (line.pdf && ::isatty(STDOUT_FILENO)) {
        Report("a PDF is not written to a terminal; redirect it to a file");
        return WrongCommandLineStatus;
    }
    BatchProgram program(clock);
    PrintoutOutput output(line.pdf);
    switch (line.command) {
    case Command::Print: return PrintReturns(program, line.files, output);
    case Command::Variables: return PrintVariables(program, line.files, line.format, output);
    case Command::Show:
        if (line.files.size() > 1)
            return ShowReturns(program.tables.taxTables, program.tables.catalogue, line.files, line.format);
        return ShowReturn(program, line.files.front(), line.format);
    case Command::Calc: return CalcCommand(program.tables.catalogue, program.tables.taxTables, line);
    default: return ShowTax(program, line);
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
        case Command::Help: Send(HelpText()); return DoneStatus;
        case Command::Version: Send("tax1989 " TAX1989_VERSION "\n"); return DoneStatus;
        case Command::Wrong:
            Report(line.problem);
            WriteFully(STDERR_FILENO, UsageText());
            return WrongCommandLineStatus;
        default: return RunBatch(line, clock);
        }
    } catch (const OutputClosed&) {
        return FailedStatus;
    } catch (const std::exception& failure) {
        Report(failure.what());
        return FailedStatus;
    }
}

}  // namespace tax1989
