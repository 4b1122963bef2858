// The batch commands, one record each: the program's own loading, recalculation and printing, to standard output.
#include "batch/BatchCommands.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/Calc.h"
#include "batch/Explain.h"
#include "batch/CalcJobs.h"
#include "batch/CommandLine.h"
#include "batch/CsvReader.h"
#include "batch/Messages.h"
#include "batch/Settings.h"
#include "batch/ReturnListing.h"
#include "batch/Taxsim.h"
#include "files/NameMatching.h"
#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/VariableList.h"
#include "model/DecimalReader.h"
#include "model/EditedReturn.h"
#include "model/NumberText.h"
#include "pdf/PdfDocument.h"
#include "pdf/PrinterPages.h"
#include "screens/TaxTableTool.h"
#include "system/ActionFailure.h"
#include "system/Directory.h"
#include "system/InputFiles.h"
#include "system/PrinterDevice.h"
#include "system/SettingsFile.h"
#include "system/StandardStreams.h"
#include "tax/EntryChecks.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"
#include "ui/FixedTables.h"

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

// Standard output that has stopped taking bytes ends the command: what
// follows would be lost as well.
struct OutputClosed {};

[[noreturn]] void StopOnClosedOutput(const std::string& reason) {
    ReportOnStandardError("standard output: " + reason);
    throw OutputClosed{};
}

void Send(std::string_view bytes) {
    if (std::string reason = WriteStandardOutput(bytes); !reason.empty()) StopOnClosedOutput(reason);
}

// Where the printouts of print and variables go: each to standard output as
// it is made, or each sheet into one PDF document, ended once all are in.
// The PDF is begun only with the first printout, so that a command whose
// files all fail writes nothing.
class PrintoutOutput {
public:
    explicit PrintoutOutput(bool pdf) : pdf_(pdf), toTerminal_(!pdf && StandardOutputIsTerminal()) {}

    // `headingName` is the file name the headings carry, in UTF-8.
    void take(std::string_view bytes, std::string_view headingName) {
        if (!pdf_) {
            // A terminal gets the printout as text it shows, never as its
            // controls; a file, a pipe or a device the printer's own bytes.
            Send(toTerminal_ ? PrintoutForTerminal(Cp437View::Bytes(bytes)) : std::string(bytes));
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
        return refusal_.empty();
    }

    void flush() {
        if (refusal_.empty()) refusal_ = WriteStandardOutput(held_);
        held_.clear();
    }

    void checkSent() const {
        if (!refusal_.empty()) StopOnClosedOutput(refusal_);
    }

    bool pdf_;
    bool toTerminal_;
    std::optional<PdfDocument> document_;
    std::string held_;
    std::string refusal_;  // why standard output stopped taking the document
};

// An entry of a loaded return that the recalculation cannot use as typed is
// worked all the same, as the screen works it, and named on standard error.
void ReportEntryToCheck(const std::string& name, const LineValues& values, const TaxTables& taxTables) {
    if (const auto problem = FirstEntryProblem(values, taxTables))
        ReportOnStandardError(name + ": line " + EntryName(problem->index) + ": " + problem->what);
}

// The FILE of the command line as LOAD FILE loads the answer FILE: the name
// itself when such a file exists, else the name completed, then the whole
// file or nothing. Nothing, the failure reported, when it does not load.
std::optional<LoadedReturn> ReadFileArgument(const std::string& file) {
    const std::string name = AskedFileName(file);
    try {
        return ReadNamedReturnFile(name);
    } catch (const ActionFailure& failure) {
        ReportOnStandardError(name + ": " + failure.what());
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

// A PDF on a terminal would be bytes that drive it: refused as a wrong line.
bool RefusePdfOnTerminal(const CommandLine& line) {
    if (!line.pdf || !StandardOutputIsTerminal()) return false;
    ReportOnStandardError("a PDF is not written to a terminal; redirect it to a file");
    return true;
}

std::optional<int> ShowHelp(BatchCall& /*call*/, const CommandLine& /*line*/) {
    Send(HelpText());
    return DoneStatus;
}

// "tax1989 help" is a newcomer's first guess: it is the help unless the name
// finds a file to load (help, help.TAX or one in another case).
bool AsksForHelp(const CommandLine& line) {
    constexpr std::string_view HelpWord = "help";
    if (line.files.size() != 1 || line.files.front() != HelpWord) return false;
    try {
        return !SomethingAt(FileSystemPath(MatchedFileName(AskedFileName(HelpWord), NameUse::Load)));
    } catch (const ActionFailure&) {
        return false;  // several files match: the load says so
    }
}

// The full-screen program, after the FILE to open is read.
std::optional<int> OpenReturn(BatchCall& call, const CommandLine& line) {
    if (line.files.empty()) return std::nullopt;
    if (AsksForHelp(line)) return ShowHelp(call, line);
    call.opening = ReadFileArgument(line.files.front());
    if (!call.opening) return FailedStatus;
    return std::nullopt;
}

std::optional<int> PrintReturns(BatchCall& call, const CommandLine& line) {
    if (RefusePdfOnTerminal(line)) return WrongCommandLineStatus;
    BatchProgram program(call.clock);
    PrintoutOutput output(line.pdf);
    int status = DoneStatus;
    std::string printed;
    for (const std::string& file : line.files) {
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

std::optional<int> PrintVariables(BatchCall& call, const CommandLine& line) {
    if (RefusePdfOnTerminal(line)) return WrongCommandLineStatus;
    BatchProgram program(call.clock);
    PrintoutOutput output(line.pdf);
    if (!line.files.empty() && !program.load(line.files.front())) return FailedStatus;
    if (line.format == ShowFormat::Csv) {
        Send(VariableListing(program.tables.catalogue));
        return DoneStatus;
    }
    PrinterPort printer(program.printer);
    PrintVariableList(printer, program.tables.catalogue);
    output.take(program.printer.bytes, "");
    output.finish("Variable list");
    return DoneStatus;
}

// Several files each loaded and recalculated as show does one; those that
// do not load are reported and left out.
int ShowSeveral(const TaxTables& taxTables, const LineCatalogue& catalogue, const std::vector<std::string>& files,
                const ListingForm& form) {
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
    if (!returns.empty()) Send(ReturnListings(catalogue, returns, form));
    return status;
}

std::optional<int> ShowReturns(BatchCall& call, const CommandLine& line) {
    BatchProgram program(call.clock);
    // CSV and JSON are data, byte for byte; the table is for people, and on
    // a terminal no name in it may drive that terminal.
    const ListingForm form{.format = line.format,
                           .amounts = line.amounts,
                           .toTerminal = line.format == ShowFormat::Table && StandardOutputIsTerminal()};
    if (line.files.size() > 1) return ShowSeveral(program.tables.taxTables, program.tables.catalogue, line.files, form);
    if (!program.load(line.files.front())) return FailedStatus;
    program.recalculate();
    Send(ReturnListing(program.tables.catalogue, program.taxReturn.values, form));
    return DoneStatus;
}

// explain FILE [LINE...]: the lines named, or every computed line.
std::optional<int> ExplainReturn(BatchCall& call, const CommandLine& line) {
    std::vector<int> lines;
    for (std::size_t k = 1; k < line.files.size(); ++k) {
        const std::optional<int> named = ExplainedLineNamed(line.files[k]);
        if (!named) {
            ReportOnStandardError("no such line: " + line.files[k]);
            WriteStandardError(UsageText());
            return WrongCommandLineStatus;
        }
        lines.push_back(*named);
    }
    BatchProgram program(call.clock);
    if (!program.load(line.files.front())) return FailedStatus;
    const WorkedReturn worked = WorkReturn(program.taxReturn.values, program.tables.taxTables);
    Send(ExplanationsOf(worked, lines, line.format == ShowFormat::Json));
    return DoneStatus;
}

// A failed read of the input ends calc and taxsim: the rows after it cannot be known.
struct InputFailed {
    std::string message;
};

// The work of calc or taxsim on its CSV: the file, or standard input for
// "-" or none. A file that does not open, or a read that fails, is
// reported; the status is done when the work says every row was.
int WorkOnCsvArgument(const CommandLine& line, const std::function<bool(const CsvReader::Source&)>& work) {
    const std::string name = line.files.empty() ? "-" : line.files.front();
    InputStream input(name);
    if (!input.opened()) {
        ReportOnStandardError(name + ": " + input.failure());
        return FailedStatus;
    }
    const std::string shownName = name == "-" ? "standard input" : name;
    const CsvReader::Source source = [&](char* buffer, std::size_t room) -> std::size_t {
        if (const std::optional<std::size_t> got = input.read(buffer, room)) return *got;
        throw InputFailed{shownName + ": " + input.failure()};
    };
    try {
        return work(source) ? DoneStatus : FailedStatus;
    } catch (const InputFailed& failure) {
        ReportOnStandardError(failure.message);
        return FailedStatus;
    }
}

// calc from the CSV file, or from standard input for "-" or none.
std::optional<int> CalcReturns(BatchCall& /*call*/, const CommandLine& line) {
    const FixedTables tables;
    const CalcRun run{.catalogue = tables.catalogue,
                      .taxTables = tables.taxTables,
                      .lines = line.lines,
                      .write = [](std::string_view bytes) { Send(bytes); },
                      .report = [](std::string_view message) { ReportOnStandardError(message); },
                      .columns = line.columns,
                      .header = line.header,
                      .errorRows = line.errorRows,
                      .format = line.rowFormat,
                      .amounts = line.amounts,
                      .explained = line.explained};
    return WorkOnCsvArgument(line, [&](const CsvReader::Source& source) {
        if (line.jobs != 1) return RunCalcOnThreads(source, run, line.jobs);
        CsvReader reader(source);
        return RunCalc(reader, run);
    });
}

// taxsim from the CSV file, or from standard input for "-" or none; the
// explanation, if asked for, on standard error.
std::optional<int> TaxsimReturns(BatchCall& /*call*/, const CommandLine& line) {
    const FixedTables tables;
    TaxsimExplain explain = TaxsimExplain::None;
    if (line.explain) explain = line.format == ShowFormat::Json ? TaxsimExplain::Json : TaxsimExplain::Text;
    const TaxsimRun run{.taxTables = tables.taxTables,
                        .worksheets = WorksheetTables1989,
                        .write = [](std::string_view bytes) { Send(bytes); },
                        .report = [](std::string_view message) { ReportOnStandardError(message); },
                        .explain = explain,
                        .writeExplanation = [](std::string_view bytes) { WriteStandardError(bytes); },
                        .format = line.rowFormat};
    return WorkOnCsvArgument(line, [&](const CsvReader::Source& source) {
        CsvReader reader(source);
        return RunTaxsim(reader, run);
    });
}

// The whole argument as one number, or false.
bool WholeNumber(std::string_view text, double& value) {
    const DecimalNumber number = ReadDecimalNumber(text);
    value = number.value;
    return !text.empty() && number.length == text.size() && !number.tooLarge;
}

// The operands of tax: STATUS INCOME [EXEMPTIONS], checked as the tax-table
// tool checks its answers.
std::string ReadTaxOperands(std::span<const std::string_view> operands, CommandLine& line) {
    const auto notNumber = [](std::string_view name, std::string_view text) {
        return std::string(name) + " is not a number: " + std::string(text);
    };
    if (!WholeNumber(operands[0], line.filingStatus)) return notNumber("STATUS", operands[0]);
    if (!IsTableStatus(line.filingStatus)) return "STATUS must be 1 to 5: " + std::string(operands[0]);
    if (!WholeNumber(operands[1], line.income)) return notNumber("INCOME", operands[1]);
    // The tool takes no income below 1: it goes back to the menu instead.
    if (line.income < 1) return "INCOME must be 1 or more: " + std::string(operands[1]);
    if (operands.size() == 3) {
        if (!WholeNumber(operands[2], line.exemptions)) return notNumber("EXEMPTIONS", operands[2]);
        if (line.exemptions < 0) return "EXEMPTIONS must be 0 or more: " + std::string(operands[2]);
    }
    return {};
}

// The tax as the tax-table tool shows it, without the sign position; with
// --cents at the cents.
std::optional<int> ShowTax(BatchCall& /*call*/, const CommandLine& line) {
    const FixedTables tables;
    const double tax = TaxOnIncome(line.income, line.filingStatus, line.exemptions, tables.taxTables);
    std::string text = line.amounts == AmountForm::Cents ? AmountText(tax, AmountForm::Cents) : PlainNumberText(tax);
    if (text.starts_with(' ')) text.erase(0, 1);
    Send(text + "\n");
    return DoneStatus;
}

std::optional<int> ShowVersion(BatchCall& /*call*/, const CommandLine& /*line*/) {
    Send("tax1989 " TAX1989_VERSION "\n");
    return DoneStatus;
}

// Every command, in the order of the usage and the help.
constexpr BatchCommand Commands[] = {
    {.word = "",
     .synopsis = "[--no-mouse] [--colour | --mono] [--theme NAME] [FILE]",
     .help = "  FILE               start the full-screen program with the return in FILE\n",
     .operands = {.most = 1, .tooMany = "only one FILE can be opened (print takes several)"},
     .run = OpenReturn},
    {.word = "print",
     .synopsis = "print FILE... [--pdf]",
     .help = "  print FILE...      the printed return of each FILE, recalculated\n",
     .operands = {.fewest = 1, .tooFew = "print needs a FILE"},
     .options = PdfOption,
     .run = PrintReturns},
    {.word = "variables",
     .synopsis = "variables [FILE] [--csv | --pdf]",
     .help = "  variables [FILE]   the index, line number and label of every form line\n"
             "    --csv            ... as CSV: index,page,line,label,name,computed\n"
             "    --pdf            either of these two as one PDF document, a page a sheet\n",
     .operands = {.most = 1, .tooMany = "variables takes one FILE at most"},
     .options = CsvOption | PdfOption,
     .run = PrintVariables},
    {.word = "show",
     .synopsis = "show FILE... [--csv | --json] [--cents]",
     .help = "  show FILE...       every line of the recalculated return, as a table\n"
             "    --csv            ... as CSV: index,page,line,label,value,computed\n"
             "    --json           ... as a JSON array of objects with those keys\n"
             "                     (with several FILEs, a first column \"file\" names each)\n"
             "    --cents          every amount at the cents the form shows (half a cent\n"
             "                     up), not in the shortest text that reads back the same\n",
     .operands = {.fewest = 1, .tooFew = "show needs a FILE"},
     .options = CsvOption | JsonOption | CentsOption,
     .run = ShowReturns},
    {.word = "calc",
     .synopsis = "calc [CSV] [--lines LIST] [--jobs N] [--columns LIST]\n"
                 "               [--no-header] [--errors=row] [--format csv|jsonl]\n"
                 "               [--explain LINE] [--cents]",
     .help = "  calc [CSV]         one return per row of CSV (standard input when absent or\n"
             "                     -), each recalculated: the header names the lines by name\n"
             "                     or index, and \"id\" a column passed through; one row of\n"
             "                     results per return on standard output\n"
             "    --lines LIST     ... of these lines (names or indices, comma-separated)\n"
             "                     instead of every computed line\n"
             "    --jobs N         work on N threads (0: one per core), the output the same\n"
             "    --columns LIST   the input has no header: LIST names its columns\n"
             "    --no-header      leave the header row out of the output\n"
             "    --errors=row     write a row that cannot be read too, with its id and the\n"
             "                     reason in a last column \"error\", instead of reporting it\n"
             "    --format jsonl   JSON lines instead of CSV: one object per row\n"
             "    --explain LINE   ... and last a column explain_LINE: how LINE was worked\n"
             "    --cents          every amount at the cents, as for show\n",
     .operands = {.most = 1, .tooMany = "calc takes one CSV at most"},
     .options = LinesOption | JobsOption | ColumnsOption | NoHeaderOption | ErrorRowsOption | FormatOption |
                ExplainOption | ExplainLineOption | CentsOption,
     .run = CalcReturns},
    {.word = "explain",
     .synopsis = "explain FILE [LINE...] [--json]",
     .help = "  explain FILE [LINE...]\n"
             "                     how each LINE of the recalculated return was worked (every\n"
             "                     computed line when none is named): its operation, the lines\n"
             "                     and 1989 figures it was worked from, with their values and\n"
             "                     sources; a LINE as --lines names it, or a form and number\n"
             "                     (1040:37, d2:19, se:9)\n"
             "    --json           ... as a JSON array of trees, one line each\n",
     .operands = {.fewest = 1, .tooFew = "explain needs a FILE"},
     .options = JsonOption,
     .run = ExplainReturn},
    {.word = "taxsim",
     .synopsis = "taxsim [CSV] [--explain [--json]] [--format csv|jsonl]\n"
                 "               [--cents]",
     .help = "  taxsim [CSV]       TAXSIM 35's input CSV (standard input when absent or -),\n"
             "                     each row worked as a 1989 return with its worksheets;\n"
             "                     TAXSIM's output CSV on standard output (idtl 0 or 2)\n"
             "    --explain        ... and the lines behind each column on standard error\n"
             "    --json           ... the explanation as one JSON object a row\n"
             "    --format jsonl   JSON lines instead of CSV: one object per row\n"
             "    --cents          taken, as every amount and rate is at the cents already\n",
     .operands = {.most = 1, .tooMany = "taxsim takes one CSV at most"},
     .options = ExplainOption | JsonOption | FormatOption | CentsOption,
     .run = TaxsimReturns},
    {.word = "tax",
     .synopsis = "tax STATUS INCOME [EXEMPTIONS] [--cents]",
     .help = "  tax STATUS INCOME [EXEMPTIONS]\n"
             "                     the tax on a taxable income for a filing status (1 single,\n"
             "                     2 married joint, 3 married separate, 4 head of household,\n"
             "                     5 widow(er)); EXEMPTIONS (1 unless given) counts only for\n"
             "                     the highest incomes\n"
             "    --cents          ... at the cents, as for show\n",
     .operands = {.fewest = 2,
                  .most = 3,
                  .tooFew = "tax needs STATUS and INCOME",
                  .tooMany = "tax takes STATUS, INCOME and EXEMPTIONS only"},
     .readNumbers = ReadTaxOperands,
     .options = CentsOption,
     .run = ShowTax},
    {.word = "--help",
     .alias = "-h",
     .synopsis = "-h | --help | --version",
     .help = "  -h, --help         this text\n",
     .run = ShowHelp},
    {.word = "--version", .help = "  --version          the version\n", .run = ShowVersion},
};

}  // namespace

std::span<const BatchCommand> BatchCommandTable() { return Commands; }

ColourChoice StartingColours(ColourOption option, const char* noColour) {
    if (option == ColourOption::Colour) return ColourChoice::Colour;
    if (option == ColourOption::Monochrome) return ColourChoice::Monochrome;
    if (noColour != nullptr && *noColour != '\0') return ColourChoice::Monochrome;
    return ColourChoice::Ask;
}

Settings SettingsOfTheUser() {
    const std::string path = SettingsFilePath();
    if (path.empty()) return {};
    std::optional<std::string> text;
    try {
        text = ReadSettingsFile(path);
    } catch (const ActionFailure& failure) {
        ReportOnStandardError(path + ": " + failure.what());
    }
    if (!text) return {};
    SettingsReading reading = ReadSettings(*text);
    for (const std::string& problem : reading.problems) {
        std::string message = path;
        message += ", ";
        message += problem;
        message += ": ignored";
        ReportOnStandardError(message);
    }
    return reading.settings;
}

std::optional<int> RunWithoutTerminal(const CommandLine& line, Clock& clock, std::optional<LoadedReturn>& opening,
                                      Start& start) {
    try {
        if (line.command == nullptr) {
            ReportOnStandardError(line.problem);
            WriteStandardError(UsageText());
            return WrongCommandLineStatus;
        }
        BatchCall call{.clock = clock, .opening = opening};
        if (std::optional<int> status = line.command->run(call, line)) return status;
        // Only the full-screen program reads the settings.
        start = StartOf(line, line.noSettings ? Settings{} : SettingsOfTheUser(), EnvironmentValue("NO_COLOR"));
        return std::nullopt;
    } catch (const OutputClosed&) {
        return FailedStatus;
    } catch (const std::exception& failure) {
        ReportOnStandardError(failure.what());
        return FailedStatus;
    }
}

}  // namespace tax1989
