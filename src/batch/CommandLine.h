// The command line: the arguments read into a plain record, and the usage text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {

enum class Command {
    Interactive,  // the full-screen program, with a return to open or none
    Help,
    Version,
    Print,
    Variables,
    Show,
    Tax,
    Calc,
    Wrong,  // the command line cannot be run; `problem` says why
};

enum class ShowFormat { Table, Csv, Json };

// The answer to the colour question given on the command line, if any.
enum class ColourOption { None, Colour, Monochrome };

struct CommandLine {
    Command command = Command::Interactive;
    // Interactive: none or one; Print: one or more; Variables: none or one;
    // Show: one or more; Calc: the CSV, none or one. As typed: the ".TAX"
    // completion is the loader's.
    std::vector<std::string> files;
    ShowFormat format = ShowFormat::Table;  // Variables: Table or Csv
    // Print and Variables: one PDF document instead of the printer's bytes.
    bool pdf = false;
    // Calc: the indices of --lines, in the order given; empty when not given.
    std::vector<int> lines;
    // False with --no-mouse: the full-screen program leaves the mouse to the
    // terminal (to select text). The batch commands take it and ignore it.
    bool mouse = true;
    // Tax: the two questions of the tax-table tool and the exemption count.
    double filingStatus = 0;
    double income = 0;
    double exemptions = 1;
    // --colour (--color) or --mono; the commands without a screen ignore it.
    ColourOption colours = ColourOption::None;
    std::string problem;
};

// The arguments after the program's name. Options stand anywhere; "--" ends
// them, so that a FILE may begin with "-" or be called "print".
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The synopsis, one line for each form of the command line.
std::string_view UsageText();
// The synopsis, then a line for each command and option, and the exit statuses.
std::string HelpText();

// A command line that cannot be run ends the program with this status.
inline constexpr int WrongCommandLineStatus = 2;

}  // namespace tax1989
