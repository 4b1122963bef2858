// The command line: one record per command, the arguments read into a plain record, and the usage text.
#pragma once

#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Themes.h"

namespace tax1989 {

struct CommandLine;
struct BatchCall;

enum class ShowFormat { Table, Csv, Json };

// How the batch commands write amounts: the shortest text that reads back to
// the same double, or with --cents at the cents the form shows.
enum class AmountForm { Shortest, Cents };

// The answer to the colour question given on the command line, if any.
enum class ColourOption { None, Colour, Monochrome };

// The options that only some commands take, as a set.
using CommandOptions = unsigned;
inline constexpr CommandOptions PdfOption = 1U << 0U;
inline constexpr CommandOptions CsvOption = 1U << 1U;
inline constexpr CommandOptions JsonOption = 1U << 2U;
inline constexpr CommandOptions LinesOption = 1U << 3U;
inline constexpr CommandOptions ExplainOption = 1U << 4U;
inline constexpr CommandOptions JobsOption = 1U << 5U;  // --jobs N
inline constexpr CommandOptions ColumnsOption = 1U << 6U;  // --columns LIST
inline constexpr CommandOptions NoHeaderOption = 1U << 7U;  // --no-header
inline constexpr CommandOptions ErrorRowsOption = 1U << 8U;  // --errors=row
inline constexpr CommandOptions FormatOption = 1U << 9U;  // --format csv|jsonl
inline constexpr CommandOptions CentsOption = 1U << 10U;  // --cents
// --explain takes a LINE (calc), not standing alone (taxsim).
inline constexpr CommandOptions ExplainLineOption = 1U << 11U;
// Each option a bit of its own: a command taking one must not take another.
static_assert(std::popcount(PdfOption | CsvOption | JsonOption | LinesOption | ExplainOption | JobsOption |
                            ColumnsOption | NoHeaderOption | ErrorRowsOption | FormatOption | CentsOption |
                            ExplainLineOption) == 12);

// How rows of results are written: RFC 4180 CSV, or JSON lines (an object a row).
enum class RowFormat { Csv, JsonLines };

// What a command does once its line is read: the exit status, or nothing
// when the full-screen program is to run.
using CommandFunction = std::optional<int> (*)(BatchCall& call, const CommandLine& line);

// The function that runs a command. It has no default, and a null pointer
// is refused while the table is compiled, so a record without one does not
// build.
class RunFunction {
public:
    // Not explicit: the records write `.run = Function`.
    consteval RunFunction(CommandFunction function) : function_(function) {
        if (function == nullptr) throw "a command needs the function that runs it";
    }
    std::optional<int> operator()(BatchCall& call, const CommandLine& line) const { return function_(call, line); }

private:
    CommandFunction function_;
};

// How many operands a command takes, and what is said when they are too few
// or too many.
struct OperandBounds {
    static constexpr std::size_t Any = std::numeric_limits<std::size_t>::max();
    std::size_t fewest = 0;
    std::size_t most = Any;
    std::string_view tooFew = {};
    std::string_view tooMany = {};
};

// The operands of a command that takes numbers, read into the line: empty,
// or what is wrong with them. A command without it takes FILE names.
using ReadOperands = std::string (*)(std::span<const std::string_view> operands, CommandLine& line);

// One command: all that the parser, the usage, the help and the run need.
struct BatchCommand {
    // The command word; an option ("--help") for a command an option asks
    // for; empty for the command of a line without a word.
    std::string_view word;
    std::string_view alias = {};  // a second option asking for the same ("-h")
    // Its form of the command line after "tax1989 "; a command without one
    // is named on the line of the command before it.
    std::string_view synopsis = {};
    std::string_view help = {};  // its lines in --help, options included
    OperandBounds operands = {};
    ReadOperands readNumbers = nullptr;
    CommandOptions options = 0;
    RunFunction run;
};

// Every command, in the order the usage and the help name them. The first
// is the full-screen program, the command of a line without a word.
std::span<const BatchCommand> BatchCommandTable();

struct CommandLine {
    // Null when the line cannot be run; `problem` then says why.
    const BatchCommand* command = nullptr;
    // The full-screen program: none or one; print: one or more; variables:
    // none or one; show: one or more; calc: the CSV, none or one. As typed:
    // the ".TAX" completion is the loader's.
    std::vector<std::string> files;
    ShowFormat format = ShowFormat::Table;  // variables: Table or Csv
    // print and variables: one PDF document instead of the printer's bytes.
    bool pdf = false;
    // calc: the indices of --lines, in the order given; empty when not given.
    std::vector<int> lines;
    // The commands that take --cents: how they write amounts.
    AmountForm amounts = AmountForm::Shortest;
    // calc: the line of --explain, whose explanation ends each row; -1 when
    // not given.
    int explained = -1;
    // calc: the threads of --jobs (0 for every core), the header of --columns
    // for an input without one (empty when not given), whether the output
    // has its header row (--no-header), whether a row that cannot be read is
    // written with its error (--errors=row), and --format.
    unsigned jobs = 1;
    std::vector<std::string> columns;
    bool header = true;
    bool errorRows = false;
    RowFormat rowFormat = RowFormat::Csv;
    // taxsim: --explain, the lines behind each column on standard error
    // (as JSON with --json).
    bool explain = false;
    // False with --no-mouse: the full-screen program leaves the mouse to the
    // terminal (to select text). The batch commands take it and ignore it.
    bool mouse = true;
    // tax: the two questions of the tax-table tool and the exemption count.
    double filingStatus = 0;
    double income = 0;
    double exemptions = 1;
    // --colour (--color) or --mono; the commands without a screen ignore it.
    ColourOption colours = ColourOption::None;
    // --theme NAME, --no-blink and --no-settings, for the full-screen
    // program; the other commands ignore them as they do the colours.
    std::optional<Theme> theme;
    bool noBlink = false;
    bool noSettings = false;
    std::string problem;
};

// The arguments after the program's name, read by the commands of the
// table. Options stand anywhere; "--" ends them, so that a FILE may begin
// with "-" or be called "print".
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The synopsis, one line for each form of the command line.
std::string UsageText();
// The synopsis, then a line for each command and option, and the exit statuses.
std::string HelpText();

// A command line that cannot be run ends the program with this status.
inline constexpr int WrongCommandLineStatus = 2;

}  // namespace tax1989
