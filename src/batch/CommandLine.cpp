// Reading the command line: a command word, its operands and a few options.
#include "batch/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"
#include "screens/TaxTableTool.h"

namespace tax1989 {

namespace {

constexpr std::string_view Usage =
    "Usage: tax1989 [--no-mouse] [--colour | --mono] [FILE]\n"
    "       tax1989 print FILE... [--pdf]\n"
    "       tax1989 variables [FILE] [--csv | --pdf]\n"
    "       tax1989 show FILE... [--csv | --json]\n"
    "       tax1989 calc [CSV] [--lines LIST]\n"
    "       tax1989 tax STATUS INCOME [EXEMPTIONS]\n"
    "       tax1989 -h | --help | --version\n";

constexpr std::string_view Explanation =
    "\n"
    "Prepares a United States federal income-tax return for 1989 on the terminal.\n"
    "FILE is a return file; \".TAX\" is added to a name without it (SMITH: SMITH.TAX).\n"
    "A name finds a file that differs from it only in case (SMITH finds smith.tax).\n"
    "\n"
    "  FILE               start the full-screen program with the return in FILE\n"
    "  print FILE...      the printed return of each FILE, recalculated\n"
    "  variables [FILE]   the index, line number and label of every form line\n"
    "    --csv            ... as CSV: index,page,line,label,name,computed\n"
    "    --pdf            either of these two as one PDF document, a page a sheet\n"
    "  show FILE...       every line of the recalculated return, as a table\n"
    "    --csv            ... as CSV: index,page,line,label,value,computed\n"
    "    --json           ... as a JSON array of objects with those keys\n"
    "                     (with several FILEs, a first column \"file\" names each)\n"
    "  calc [CSV]         one return per row of CSV (standard input when absent or\n"
    "                     -), each recalculated: the header names the lines by name\n"
    "                     or index, and \"id\" a column passed through; one row of\n"
    "                     results per return on standard output\n"
    "    --lines LIST     ... of these lines (names or indices, comma-separated)\n"
    "                     instead of every computed line\n"
    "  tax STATUS INCOME [EXEMPTIONS]\n"
    "                     the tax on a taxable income for a filing status (1 single,\n"
    "                     2 married joint, 3 married separate, 4 head of household,\n"
    "                     5 widow(er)); EXEMPTIONS (1 unless given) counts only for\n"
    "                     the highest incomes\n"
    "  --no-mouse         leave the mouse to the terminal, to select text with it\n"
    "  --colour, --color  answer the colour question with yes: the colour screens\n"
    "  --mono             answer it with no: the monochrome screens (also when\n"
    "                     NO_COLOR is set and not empty, unless --colour is given)\n"
    "  -h, --help         this text\n"
    "  --version          the version\n"
    "\n"
    "Row 24 of the menu and the form pages: FILE: and the return's file (or NEW\n"
    "RETURN), then CHANGED, NOT SAVED while it differs from that file; or CHECK\n"
    "LINE and an entry that the recalculation cannot use as typed.\n"
    "Keys. Menu: a first letter (either case), Down, Up and Enter; F1 help; Ctrl+C\n"
    "or F10 the leaving question. Form page: digits and '.'; '-' first makes the\n"
    "amount negative, after digits it changes the sign; Backspace or Delete take\n"
    "the last of these back; arrows move; Esc recalculates; F1 help; Enter or\n"
    "Ctrl+C back to the menu. Questions: Esc or Ctrl+C give the empty answer; the\n"
    "leaving and zero questions take yes in any case.\n"
    "\n"
    "The commands write to standard output and never use the terminal or LPT1.PRN;\n"
    "a PDF is written only to a file or a pipe.\n"
    "Exit status: 0 done, 1 a FILE or a CSV row could not be read, 2 a wrong command\n"
    "line.\n";

CommandLine Wrong(std::string problem) {
    CommandLine line;
    line.command = Command::Wrong;
    line.problem = std::move(problem);
    return line;
}

// An argument that is an option: a dash and more, but not a negative number,
// so that "tax 1 -5" says what is wrong with the amount.
bool IsOption(std::string_view argument) {
    if (argument.size() < 2 || argument.front() != '-') return false;
    const char next = argument[1];
    return !(next == '.' || (next >= '0' && next <= '9'));
}

// The whole argument as one number, or false.
bool WholeNumber(std::string_view text, double& value) {
    const DecimalNumber number = ReadDecimalNumber(text);
    value = number.value;
    return !text.empty() && number.length == text.size() && !number.tooLarge;
}

// The operands of tax: STATUS INCOME [EXEMPTIONS], checked as the tax-table
// tool checks its answers.
CommandLine TaxLine(const std::vector<std::string_view>& operands) {
    if (operands.size() < 2) return Wrong("tax needs STATUS and INCOME");
    if (operands.size() > 3) return Wrong("tax takes STATUS, INCOME and EXEMPTIONS only");
    CommandLine line;
    line.command = Command::Tax;
    const auto number = [](std::string_view name, std::string_view text, double& value) {
        return WholeNumber(text, value) ? std::string() : std::string(name) + " is not a number: " + std::string(text);
    };
    if (std::string problem = number("STATUS", operands[0], line.filingStatus); !problem.empty()) return Wrong(problem);
    if (!IsTableStatus(line.filingStatus)) return Wrong("STATUS must be 1 to 5: " + std::string(operands[0]));
    if (std::string problem = number("INCOME", operands[1], line.income); !problem.empty()) return Wrong(problem);
    // The tool takes no income below 1: it goes back to the menu instead.
    if (line.income < 1) return Wrong("INCOME must be 1 or more: " + std::string(operands[1]));
    if (operands.size() == 3) {
        if (std::string problem = number("EXEMPTIONS", operands[2], line.exemptions); !problem.empty())
            return Wrong(problem);
        if (line.exemptions < 0) return Wrong("EXEMPTIONS must be 0 or more: " + std::string(operands[2]));
    }
    return line;
}

struct CommandWord {
    std::string_view word;
    Command command;
};
constexpr CommandWord CommandWords[] = {
    {.word = "print", .command = Command::Print}, {.word = "variables", .command = Command::Variables},
    {.word = "show", .command = Command::Show},   {.word = "tax", .command = Command::Tax},
    {.word = "calc", .command = Command::Calc},
};

// The lines of --lines: names or indices, comma-separated, none twice.
std::string ReadLineList(std::string_view list, std::vector<int>& lines) {
    if (list.empty()) return "--lines needs a LIST";
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view item = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        const std::optional<int> line = LineIndexNamed(item);
        if (!line) return "--lines: no such line: " + std::string(item);
        if (std::find(lines.begin(), lines.end(), *line) != lines.end())
            return "--lines: " + std::string(item) + " given twice";
        lines.push_back(*line);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    Command command = Command::Interactive;
    int formats = 0;
    std::string_view formatOption;
    ShowFormat format = ShowFormat::Table;
    bool pdf = false;
    bool linesGiven = false;
    std::vector<int> lines;
    bool mouse = true;
    ColourOption colours = ColourOption::None;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && IsOption(argument)) {
            if (argument == "-h" || argument == "--help") {
                CommandLine help;
                help.command = Command::Help;
                return help;
            }
            if (argument == "--version") {
                CommandLine version;
                version.command = Command::Version;
                return version;
            }
            if (argument == "--colour" || argument == "--color" || argument == "--mono") {
                const ColourOption option = argument == "--mono" ? ColourOption::Monochrome : ColourOption::Colour;
                if (colours != ColourOption::None && colours != option)
                    return Wrong("--colour and --mono cannot be given together");
                colours = option;
                continue;
            }
            if (argument == "--csv" || argument == "--json") {
                ++formats;
                formatOption = argument;
                format = argument == "--csv" ? ShowFormat::Csv : ShowFormat::Json;
                continue;
            }
            if (argument == "--pdf") {
                pdf = true;
                continue;
            }
            // After tax a single dash begins a negative operand however it
            // goes on ("-inf", "-nan"), so that the operand's own problem is
            // what is reported.
            if (command == Command::Tax && argument[1] != '-') {
                operands.push_back(argument);
                continue;
            }
            if (argument == "--lines" || argument.starts_with("--lines=")) {
                if (linesGiven) return Wrong("--lines can be given once");
                linesGiven = true;
                std::string_view list;
                if (argument != "--lines")
                    list = argument.substr(8);
                else if (at + 1 < arguments.size())
                    list = arguments[++at];
                if (std::string problem = ReadLineList(list, lines); !problem.empty()) return Wrong(problem);
                continue;
            }
            if (argument == "--no-mouse") {
                mouse = false;
                continue;
            }
            return Wrong("unknown option: " + std::string(argument));
        }
        // A command word only as the first operand, and not after "--".
        if (operands.empty() && command == Command::Interactive && !optionsEnded) {
            const CommandWord* word = std::find_if(std::begin(CommandWords), std::end(CommandWords),
                                                   [&](const CommandWord& w) { return w.word == argument; });
            if (word != std::end(CommandWords)) {
                command = word->command;
                continue;
            }
        }
        operands.push_back(argument);
    }

    if (formats > 1) return Wrong("--csv and --json cannot be given together");
    if (pdf && command != Command::Print && command != Command::Variables)
        return Wrong("--pdf is for print and variables only");
    if (pdf && formats > 0) return Wrong(std::string(formatOption) + " and --pdf cannot be given together");
    if (formats == 1 && command != Command::Show && !(command == Command::Variables && formatOption == "--csv"))
        return Wrong(std::string(formatOption) +
                     (formatOption == "--csv" ? " is for show and variables only" : " is for show only"));
    if (linesGiven && command != Command::Calc) return Wrong("--lines is for calc only");
    if (command == Command::Tax) return TaxLine(operands);
    for (const std::string_view file : operands)
        if (file.empty()) return Wrong("a FILE name cannot be empty");

    CommandLine line;
    line.command = command;
    line.format = format;
    line.pdf = pdf;
    line.lines = std::move(lines);
    line.mouse = mouse;
    line.colours = colours;
    line.files.assign(operands.begin(), operands.end());
    switch (command) {
    case Command::Interactive:
        if (operands.size() > 1) return Wrong("only one FILE can be opened (print takes several)");
        break;
    case Command::Print:
        if (operands.empty()) return Wrong("print needs a FILE");
        break;
    case Command::Variables:
        if (operands.size() > 1) return Wrong("variables takes one FILE at most");
        break;
    case Command::Show:
        if (operands.empty()) return Wrong("show needs a FILE");
        break;
    case Command::Calc:
        if (operands.size() > 1) return Wrong("calc takes one CSV at most");
        break;
    default: break;
    }
    return line;
}

std::string_view UsageText() { return Usage; }

std::string HelpText() { return std::string(Usage) + std::string(Explanation); }

}  // namespace tax1989
