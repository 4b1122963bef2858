// Reading the command line by the table of commands: a command word, its operands and a few options.
#include "batch/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/AsciiCase.h"
#include "model/LineIdentifiers.h"

namespace tax1989 {

namespace {

constexpr std::string_view Introduction =
    "\n"
    "Prepares a United States federal income-tax return for 1989 on the terminal.\n"
    "FILE is a return file: the file of that very name if there is one, else the\n"
    "name with \".TAX\" added when it lacks it (SMITH: SMITH.TAX), else the one file\n"
    "that differs from that only in case (SMITH finds smith.tax). \"tax1989 help\"\n"
    "is this help when no such file is found.\n"
    "\n";

// The options every command takes.
constexpr std::string_view CommonOptions =
    "  --no-mouse         leave the mouse to the terminal, to select text with it\n"
    "  --colour, --color  answer the colour question with yes: the colour screens\n"
    "  --mono             answer it with no: the monochrome screens (also when\n"
    "                     NO_COLOR is set and not empty, unless --colour is given)\n"
    "  --theme NAME       the screens' colours: classic (the program's own), contrast\n"
    "                     (at least 7:1, nothing blinking) or light (for a light\n"
    "                     background, at least 4.5:1)\n"
    "  --no-blink         the selection in reverse video, not blinking\n"
    "  --no-settings      leave the settings file unread\n";

constexpr std::string_view Closing =
    "\n"
    "Row 24 of the menu and the form pages: FILE: and the return's file (or NEW\n"
    "RETURN), then CHANGED, NOT SAVED while it differs from that file; or CHECK\n"
    "LINE and an entry that the recalculation cannot use as typed.\n"
    "Keys. Menu: a first letter (either case), Down, Up and Enter; F1 help; ? the\n"
    "keys; Ctrl+C or F10 the leaving question. Form page: digits and '.'; '-' first\n"
    "makes the amount negative, after digits it changes the sign; Backspace or\n"
    "Delete take the last of these back; arrows move; Esc recalculates; F1 help;\n"
    "Enter or Ctrl+C back to the menu; '?' explains how the line under the cursor\n"
    "was worked (arrows: the next line's; Esc, Enter or a click close it).\n"
    "Menu and form page: u undoes the last change to the return, Ctrl+R redoes it;\n"
    "F2 or Ctrl+S saves under the return's name. Form page: g goes to a line, /\n"
    "finds a label, n finds the next.\n"
    "Questions: Left, Right, Home, End, Delete, Ctrl+A, Ctrl+E, Ctrl+U, Ctrl+W and\n"
    "a click edit the answer; F1 the keys; Esc or Ctrl+C give the empty answer; the\n"
    "leaving and zero questions take yes in any case.\n"
    "\n"
    "The commands write to standard output and never use the terminal or LPT1.PRN;\n"
    "a PDF is written only to a file or a pipe.\n"
    "The settings file, $XDG_CONFIG_HOME/tax1989/settings (~/.config/tax1989/settings\n"
    "without it), holds lines \"key = value\": colour (yes, no or ask), theme, blink\n"
    "and mouse (yes or no); the options win over it, and it over NO_COLOR.\n"
    "Exit status: 0 done, 1 a FILE or a CSV row could not be read, 2 a wrong command\n"
    "line.\n";

// The command line as the arguments give it, before the command's checks.
struct Reading {
    const BatchCommand* command = &BatchCommandTable().front();
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    int formats = 0;  // --csv and --json given, counted
    std::string_view formatOption;  // the last of them
    bool linesGiven = false;
    bool centsGiven = false;
    bool explainGiven = false;
    CommandOptions given = 0;  // the options of JobsOption and after, given
    CommandLine line;  // the options read so far
    std::string problem;
};

CommandLine Wrong(std::string problem) {
    CommandLine line;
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

// The command of a word or an option, or null.
const BatchCommand* FindCommand(std::string_view argument) {
    if (argument.empty()) return nullptr;
    for (const BatchCommand& command : BatchCommandTable())
        if (command.word == argument || command.alias == argument) return &command;
    return nullptr;
}

bool IsOptionWord(std::string_view word) { return word.starts_with('-'); }

// "--pdf is for print and variables only": the commands that take the
// option, in the order of the alphabet.
std::string NotFor(std::string_view option, CommandOptions bit) {
    std::vector<std::string_view> words;
    for (const BatchCommand& command : BatchCommandTable())
        if ((command.options & bit) != 0) words.push_back(command.word);
    std::sort(words.begin(), words.end());
    std::string text = std::string(option) + " is for ";
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) text += k + 1 == words.size() ? " and " : ", ";
        text += words[k];
    }
    return text + " only";
}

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

// --lines LIST or --lines=LIST, the list then the next argument or the rest.
std::string ReadLinesOption(Reading& read, const std::vector<std::string_view>& arguments, std::size_t& at) {
    if (read.linesGiven) return "--lines can be given once";
    read.linesGiven = true;
    const std::string_view argument = arguments[at];
    std::string_view list;
    if (argument != "--lines")
        list = argument.substr(8);
    else if (at + 1 < arguments.size())
        list = arguments[++at];
    return ReadLineList(list, read.line.lines);
}

// --theme NAME or --theme=NAME.
std::string ReadThemeOption(Reading& read, const std::vector<std::string_view>& arguments, std::size_t& at) {
    const std::string_view argument = arguments[at];
    std::string_view name;
    if (argument != "--theme")
        name = argument.substr(8);
    else if (at + 1 < arguments.size())
        name = arguments[++at];
    if (name.empty()) return "--theme needs a NAME: classic, contrast or light";
    const std::optional<Theme> theme = ThemeNamed(name);
    if (!theme) return "--theme: no such theme: " + std::string(name) + " (classic, contrast or light)";
    read.line.theme = theme;
    return {};
}

// --explain LINE or --explain=LINE: one line, as --lines names them.
std::string ReadExplainOption(Reading& read, const std::vector<std::string_view>& arguments, std::size_t& at) {
    if (read.explainGiven) return "--explain can be given once";
    read.explainGiven = true;
    const std::string_view argument = arguments[at];
    // A command whose --explain stands alone takes no LINE after it.
    if ((read.command->options & ExplainLineOption) == 0) {
        if (argument != "--explain") return "--explain takes no LINE here";
        read.line.explain = true;
        return {};
    }
    std::string_view name;
    if (argument != "--explain")
        name = argument.substr(10);
    else if (at + 1 < arguments.size())
        name = arguments[++at];
    if (name.empty()) return "--explain needs a LINE";
    const std::optional<int> line = LineIndexNamed(name);
    if (!line) return "--explain: no such line: " + std::string(name);
    read.line.explained = *line;
    return {};
}

// The value of an option that takes one: "--name VALUE" or "--name=VALUE".
// False when the argument is not that option.
bool OptionValue(std::string_view name, const std::vector<std::string_view>& arguments, std::size_t& at,
                 std::optional<std::string_view>& value) {
    const std::string_view argument = arguments[at];
    if (argument == name) {
        value = at + 1 < arguments.size() ? std::optional(arguments[++at]) : std::nullopt;
        return true;
    }
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

// The most threads --jobs takes.
constexpr unsigned MostJobs = 1024;

std::string ReadJobs(std::optional<std::string_view> value, CommandLine& line) {
    if (!value || value->empty()) return "--jobs needs a number";
    unsigned jobs = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9') return "--jobs takes a whole number: " + std::string(*value);
        jobs = jobs * 10 + static_cast<unsigned>(c - '0');
        if (jobs > MostJobs) return "--jobs takes at most " + std::to_string(MostJobs);
    }
    line.jobs = jobs;
    return {};
}

// The header of --columns: "id" and line names or indices, none twice.
std::string ReadColumns(std::optional<std::string_view> value, CommandLine& line) {
    if (!value || value->empty()) return "--columns needs a LIST";
    std::vector<int> lines;
    bool id = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value->find(',', start);
        const std::string_view item =
            value->substr(start, comma == std::string_view::npos ? value->npos : comma - start);
        if (SameIgnoringCase(item, "id")) {
            if (id) return "--columns: id given twice";
            id = true;
        } else {
            const std::optional<int> index = LineIndexNamed(item);
            if (!index) return "--columns: no such line: " + std::string(item);
            if (std::find(lines.begin(), lines.end(), *index) != lines.end())
                return "--columns: " + std::string(item) + " given twice";
            lines.push_back(*index);
        }
        line.columns.emplace_back(item);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
}

std::string ReadFormat(std::optional<std::string_view> value, CommandLine& line) {
    if (value == "csv") {
        line.rowFormat = RowFormat::Csv;
    } else if (value == "jsonl") {
        line.rowFormat = RowFormat::JsonLines;
    } else {
        return "--format takes csv or jsonl" + (value ? ": " + std::string(*value) : std::string());
    }
    return {};
}

// The options of calc's rows: empty, or what is wrong; `matched` false when
// the argument is none of them.
std::string ReadRowOption(Reading& read, const std::vector<std::string_view>& arguments, std::size_t& at,
                          bool& matched) {
    const std::string_view argument = arguments[at];
    const auto once = [&](CommandOptions bit, std::string_view name) -> std::string {
        if ((read.given & bit) != 0) return std::string(name) + " can be given once";
        read.given |= bit;
        return {};
    };
    std::optional<std::string_view> value;
    matched = true;
    if (OptionValue("--jobs", arguments, at, value)) {
        if (std::string problem = once(JobsOption, "--jobs"); !problem.empty()) return problem;
        return ReadJobs(value, read.line);
    }
    if (OptionValue("--columns", arguments, at, value)) {
        if (std::string problem = once(ColumnsOption, "--columns"); !problem.empty()) return problem;
        return ReadColumns(value, read.line);
    }
    if (OptionValue("--format", arguments, at, value)) {
        if (std::string problem = once(FormatOption, "--format"); !problem.empty()) return problem;
        return ReadFormat(value, read.line);
    }
    if (argument == "--no-header") {
        read.given |= NoHeaderOption;
        read.line.header = false;
        return {};
    }
    if (argument == "--errors=row" || argument.starts_with("--errors")) {
        if (argument != "--errors=row") return "--errors takes row: --errors=row";
        read.given |= ErrorRowsOption;
        read.line.errorRows = true;
        return {};
    }
    matched = false;
    return {};
}

// One option read into the line: empty, or what is wrong with it.
std::string ReadOption(Reading& read, const std::vector<std::string_view>& arguments, std::size_t& at) {
    const std::string_view argument = arguments[at];
    CommandLine& line = read.line;
    if (argument == "--colour" || argument == "--color" || argument == "--mono") {
        const ColourOption option = argument == "--mono" ? ColourOption::Monochrome : ColourOption::Colour;
        if (line.colours != ColourOption::None && line.colours != option)
            return "--colour and --mono cannot be given together";
        line.colours = option;
    } else if (argument == "--csv" || argument == "--json") {
        ++read.formats;
        read.formatOption = argument;
        line.format = argument == "--csv" ? ShowFormat::Csv : ShowFormat::Json;
    } else if (argument == "--pdf") {
        line.pdf = true;
    } else if (argument == "--cents") {
        read.centsGiven = true;
        line.amounts = AmountForm::Cents;
    } else if (read.command->readNumbers != nullptr && argument[1] != '-') {
        // After a command of numbers a single dash begins a negative operand
        // however it goes on ("-inf", "-nan"), so that the operand's own
        // problem is what is reported.
        read.operands.push_back(argument);
    } else if (argument == "--lines" || argument.starts_with("--lines=")) {
        return ReadLinesOption(read, arguments, at);
    } else if (argument == "--explain" || argument.starts_with("--explain=")) {
        return ReadExplainOption(read, arguments, at);
    } else if (argument == "--no-mouse") {
        line.mouse = false;
    } else if (argument == "--theme" || argument.starts_with("--theme=")) {
        return ReadThemeOption(read, arguments, at);
    } else if (argument == "--no-blink") {
        line.noBlink = true;
    } else if (argument == "--no-settings") {
        line.noSettings = true;
    } else {
        bool matched = false;
        std::string problem = ReadRowOption(read, arguments, at, matched);
        if (!matched) return "unknown option: " + std::string(argument);
        return problem;
    }
    return {};
}

// The options given against those the command takes.
std::string CheckOptions(const Reading& read) {
    const CommandOptions taken = read.command->options;
    const bool pdf = read.line.pdf;
    if (read.formats > 1) return "--csv and --json cannot be given together";
    if (pdf && (taken & PdfOption) == 0) return NotFor("--pdf", PdfOption);
    if (pdf && read.formats > 0) return std::string(read.formatOption) + " and --pdf cannot be given together";
    const CommandOptions format = read.formatOption == "--csv" ? CsvOption : JsonOption;
    if (read.formats == 1 && (taken & format) == 0) return NotFor(read.formatOption, format);
    if (read.linesGiven && (taken & LinesOption) == 0) return NotFor("--lines", LinesOption);
    if (read.centsGiven && (taken & CentsOption) == 0) return NotFor("--cents", CentsOption);
    if (read.explainGiven && (taken & ExplainOption) == 0) return NotFor("--explain", ExplainOption);
    // taxsim writes CSV; --json is the form of its explanation.
    if (read.formats == 1 && format == JsonOption && (taken & ExplainOption) != 0 && (taken & ExplainLineOption) == 0 &&
        !read.line.explain)
        return "--json with " + std::string(read.command->word) + " needs --explain";
    for (const auto& [bit, name] : {std::pair{JobsOption, "--jobs"}, std::pair{ColumnsOption, "--columns"},
                                    std::pair{NoHeaderOption, "--no-header"},
                                    std::pair{ErrorRowsOption, "--errors=row"}, std::pair{FormatOption, "--format"}})
        if ((read.given & bit) != 0 && (taken & bit) == 0) return NotFor(name, bit);
    return {};
}

// The operands given against those the command takes, then read into the line.
std::string TakeOperands(Reading& read) {
    const BatchCommand& command = *read.command;
    const std::vector<std::string_view>& operands = read.operands;
    if (command.readNumbers == nullptr)
        for (const std::string_view file : operands)
            if (file.empty()) return "a FILE name cannot be empty";
    if (operands.size() < command.operands.fewest) return std::string(command.operands.tooFew);
    if (operands.size() > command.operands.most) return std::string(command.operands.tooMany);
    if (command.readNumbers != nullptr) return command.readNumbers(operands, read.line);
    read.line.files.assign(operands.begin(), operands.end());
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
    Reading read;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (!read.optionsEnded && argument == "--") {
            read.optionsEnded = true;
            continue;
        }
        if (!read.optionsEnded && IsOption(argument)) {
            // An option that is a command (--help) is the whole line.
            if (const BatchCommand* asked = FindCommand(argument)) {
                CommandLine line;
                line.command = asked;
                return line;
            }
            if (std::string problem = ReadOption(read, arguments, at); !problem.empty()) return Wrong(problem);
            continue;
        }
        // A command word only as the first operand, and not after "--".
        if (read.operands.empty() && read.command == &BatchCommandTable().front() && !read.optionsEnded) {
            if (const BatchCommand* named = FindCommand(argument)) {
                read.command = named;
                continue;
            }
        }
        read.operands.push_back(argument);
    }
    if (std::string problem = CheckOptions(read); !problem.empty()) return Wrong(problem);
    if (std::string problem = TakeOperands(read); !problem.empty()) return Wrong(problem);
    read.line.command = read.command;
    return std::move(read.line);
}

std::string UsageText() {
    std::string usage;
    for (const BatchCommand& command : BatchCommandTable()) {
        if (command.synopsis.empty()) continue;
        usage += usage.empty() ? "Usage: tax1989 " : "       tax1989 ";
        usage += command.synopsis;
        usage += '\n';
    }
    return usage;
}

std::string HelpText() {
    std::string help = UsageText() + std::string(Introduction);
    bool commonOptionsWritten = false;
    for (const BatchCommand& command : BatchCommandTable()) {
        // The options of every command, before the options that are commands.
        if (IsOptionWord(command.word) && !commonOptionsWritten) {
            help += CommonOptions;
            commonOptionsWritten = true;
        }
        help += command.help;
    }
    return help + std::string(Closing);
}

}  // namespace tax1989
