// The command line read into its record: each command, each option and each wrong line.
#include "batch/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {
namespace {

struct Case {
    std::string name;
    std::vector<std::string_view> arguments;
    std::string_view command;  // the word of its record
    std::vector<std::string> files = {};
    ShowFormat format = ShowFormat::Table;
    bool pdf = false;
    std::vector<int> lines = {};
    bool mouse = true;
    bool explain = false;
};

TEST(ParseCommandLine, EachCommandWithItsOperands) {
    const Case cases[] = {
        {.name = "nothing: the full-screen program", .arguments = {}, .command = ""},
        {.name = "a FILE to open", .arguments = {"SMITH"}, .command = "", .files = {"SMITH"}},
        {.name = "a FILE called print after --", .arguments = {"--", "print"}, .command = "", .files = {"print"}},
        {.name = "a FILE beginning with a dash after --",
         .arguments = {"--", "-x.TAX"},
         .command = "",
         .files = {"-x.TAX"}},
        {.name = "--no-mouse, anywhere",
         .arguments = {"SMITH", "--no-mouse"},
         .command = "",
         .files = {"SMITH"},
         .mouse = false},
        {.name = "--no-mouse taken and ignored by a batch command",
         .arguments = {"--no-mouse", "show", "SMITH"},
         .command = "show",
         .files = {"SMITH"},
         .mouse = false},
        {.name = "-h", .arguments = {"-h"}, .command = "--help"},
        {.name = "--help wins over what follows", .arguments = {"print", "--help", "--bogus"}, .command = "--help"},
        {.name = "--version", .arguments = {"--version"}, .command = "--version"},
        {.name = "print one", .arguments = {"print", "A"}, .command = "print", .files = {"A"}},
        {.name = "print several, a later print is a FILE",
         .arguments = {"print", "A.TAX", "print", "C"},
         .command = "print",
         .files = {"A.TAX", "print", "C"}},
        {.name = "variables alone", .arguments = {"variables"}, .command = "variables"},
        {.name = "variables with a FILE",
         .arguments = {"variables", "SMITH"},
         .command = "variables",
         .files = {"SMITH"}},
        {.name = "show as a table", .arguments = {"show", "SMITH"}, .command = "show", .files = {"SMITH"}},
        {.name = "show --csv",
         .arguments = {"show", "SMITH", "--csv"},
         .command = "show",
         .files = {"SMITH"},
         .format = ShowFormat::Csv},
        {.name = "--json before the command word",
         .arguments = {"--json", "show", "SMITH"},
         .command = "show",
         .files = {"SMITH"},
         .format = ShowFormat::Json},
        {.name = "show over several files",
         .arguments = {"show", "A", "B.TAX", "--csv", "C"},
         .command = "show",
         .files = {"A", "B.TAX", "C"},
         .format = ShowFormat::Csv},
        {.name = "variables --csv",
         .arguments = {"variables", "--csv"},
         .command = "variables",
         .format = ShowFormat::Csv},
        {.name = "calc from standard input", .arguments = {"calc"}, .command = "calc"},
        {.name = "calc of a CSV file, lines by name and index in the order given",
         .arguments = {"calc", "returns.csv", "--lines", "f1040_38,69,sch_d2_29"},
         .command = "calc",
         .files = {"returns.csv"},
         .lines = {39, 69, 193}},
        {.name = "--lines=LIST, and - for standard input",
         .arguments = {"--lines=f1040_7", "calc", "-"},
         .command = "calc",
         .files = {"-"},
         .lines = {3}},
        {.name = "-- keeps a FILE that looks like an option",
         .arguments = {"show", "--", "--csv"},
         .command = "show",
         .files = {"--csv"}},
        {.name = "print of several as a PDF",
         .arguments = {"print", "A", "--pdf", "B"},
         .command = "print",
         .files = {"A", "B"},
         .pdf = true},
        {.name = "--pdf before variables", .arguments = {"--pdf", "variables"}, .command = "variables", .pdf = true},
        {.name = "-- keeps a FILE called --pdf",
         .arguments = {"print", "--", "--pdf"},
         .command = "print",
         .files = {"--pdf"}},
        {.name = "taxsim from standard input", .arguments = {"taxsim"}, .command = "taxsim"},
        {.name = "taxsim of a CSV, explained",
         .arguments = {"taxsim", "--explain", "people.csv"},
         .command = "taxsim",
         .files = {"people.csv"},
         .explain = true},
        {.name = "taxsim explained as JSON",
         .arguments = {"--json", "taxsim", "-", "--explain"},
         .command = "taxsim",
         .files = {"-"},
         .format = ShowFormat::Json,
         .explain = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = ParseCommandLine(c.arguments);
        ASSERT_NE(line.command, nullptr) << line.problem;
        EXPECT_EQ(line.command->word, c.command);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.format, c.format);
        EXPECT_EQ(line.pdf, c.pdf);
        EXPECT_EQ(line.lines, c.lines);
        EXPECT_EQ(line.mouse, c.mouse);
        EXPECT_EQ(line.explain, c.explain);
    }
}

TEST(ParseCommandLine, TaxTakesTheToolsQuestionsAndAnExemptionCount) {
    struct TaxCase {
        std::string name;
        std::vector<std::string_view> arguments;
        double status;
        double income;
        double exemptions;
    };
    const TaxCase cases[] = {
        {.name = "exemptions default to 1",
         .arguments = {"tax", "1", "18575"},
         .status = 1,
         .income = 18575,
         .exemptions = 1},
        {.name = "exemptions given",
         .arguments = {"tax", "2", "120000", "3"},
         .status = 2,
         .income = 120000,
         .exemptions = 3},
        {.name = "decimal and exponent forms",
         .arguments = {"tax", "4.4", "1.5D+04", "0"},
         .status = 4.4,
         .income = 15000,
         .exemptions = 0},
    };
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = ParseCommandLine(c.arguments);
        ASSERT_NE(line.command, nullptr) << line.problem;
        EXPECT_EQ(line.command->word, "tax");
        EXPECT_EQ(line.filingStatus, c.status);
        EXPECT_EQ(line.income, c.income);
        EXPECT_EQ(line.exemptions, c.exemptions);
    }
}

TEST(ParseCommandLine, AWrongLineSaysWhatIsWrong) {
    struct WrongCase {
        std::vector<std::string_view> arguments;
        std::string problem;
    };
    const WrongCase cases[] = {
        {.arguments = {"--bogus"}, .problem = "unknown option: --bogus"},
        {.arguments = {"print", "A", "-x"}, .problem = "unknown option: -x"},
        {.arguments = {"A", "B"}, .problem = "only one FILE can be opened (print takes several)"},
        {.arguments = {""}, .problem = "a FILE name cannot be empty"},
        {.arguments = {"print"}, .problem = "print needs a FILE"},
        {.arguments = {"print", "A", ""}, .problem = "a FILE name cannot be empty"},
        {.arguments = {"variables", "A", "B"}, .problem = "variables takes one FILE at most"},
        {.arguments = {"show"}, .problem = "show needs a FILE"},

        {.arguments = {"show", "A", "--csv", "--json"}, .problem = "--csv and --json cannot be given together"},
        {.arguments = {"print", "A", "--csv"}, .problem = "--csv is for show and variables only"},
        {.arguments = {"variables", "--json"}, .problem = "--json is for explain, show and taxsim only"},
        {.arguments = {"taxsim", "--json"}, .problem = "--json with taxsim needs --explain"},
        {.arguments = {"taxsim", "--explain=f1040_37"}, .problem = "--explain takes no LINE here"},
        {.arguments = {"taxsim", "--csv"}, .problem = "--csv is for show and variables only"},
        {.arguments = {"taxsim", "A.csv", "B.csv"}, .problem = "taxsim takes one CSV at most"},
        {.arguments = {"calc", "A.csv", "B.csv"}, .problem = "calc takes one CSV at most"},
        {.arguments = {"calc", "--lines"}, .problem = "--lines needs a LIST"},
        {.arguments = {"calc", "--lines", "f1040_7,,f1040_9"}, .problem = "--lines: no such line: "},
        {.arguments = {"calc", "--lines", "wages"}, .problem = "--lines: no such line: wages"},
        {.arguments = {"calc", "--lines", "256"}, .problem = "--lines: no such line: 256"},
        {.arguments = {"calc", "--lines", "3,f1040_7"}, .problem = "--lines: f1040_7 given twice"},
        {.arguments = {"calc", "--lines=3", "--lines=4"}, .problem = "--lines can be given once"},
        {.arguments = {"show", "A", "--lines", "3"}, .problem = "--lines is for calc only"},
        {.arguments = {"explain"}, .problem = "explain needs a FILE"},
        {.arguments = {"explain", "A", "--csv"}, .problem = "--csv is for show and variables only"},
        {.arguments = {"show", "A", "--explain", "f1040_37"}, .problem = "--explain is for calc and taxsim only"},
        {.arguments = {"calc", "--explain"}, .problem = "--explain needs a LINE"},
        {.arguments = {"calc", "--explain", "1040:37"}, .problem = "--explain: no such line: 1040:37"},
        {.arguments = {"calc", "--explain=3", "--explain=4"}, .problem = "--explain can be given once"},
        {.arguments = {"A", "--json"}, .problem = "--json is for explain, show and taxsim only"},
        {.arguments = {"calc", "--jobs"}, .problem = "--jobs needs a number"},
        {.arguments = {"calc", "--jobs", "-2"}, .problem = "--jobs takes a whole number: -2"},
        {.arguments = {"calc", "--jobs=2x"}, .problem = "--jobs takes a whole number: 2x"},
        {.arguments = {"calc", "--jobs", "99999999999"}, .problem = "--jobs takes at most 1024"},
        {.arguments = {"calc", "--jobs=2", "--jobs=3"}, .problem = "--jobs can be given once"},
        {.arguments = {"calc", "--columns"}, .problem = "--columns needs a LIST"},
        {.arguments = {"calc", "--columns", "id,smith"}, .problem = "--columns: no such line: smith"},
        {.arguments = {"calc", "--columns", "id,3,id"}, .problem = "--columns: id given twice"},
        {.arguments = {"calc", "--columns", "3,f1040_7"}, .problem = "--columns: f1040_7 given twice"},
        {.arguments = {"calc", "--format", "json"}, .problem = "--format takes csv or jsonl: json"},
        {.arguments = {"calc", "--format"}, .problem = "--format takes csv or jsonl"},
        {.arguments = {"calc", "--errors=skip"}, .problem = "--errors takes row: --errors=row"},
        {.arguments = {"show", "A", "--jobs", "2"}, .problem = "--jobs is for calc only"},
        {.arguments = {"print", "A", "--no-header"}, .problem = "--no-header is for calc only"},
        {.arguments = {"tax", "1", "100", "--format=jsonl"}, .problem = "--format is for calc and taxsim only"},
        {.arguments = {"show", "A", "--pdf"}, .problem = "--pdf is for print and variables only"},
        {.arguments = {"tax", "1", "100", "--pdf"}, .problem = "--pdf is for print and variables only"},
        {.arguments = {"A", "--pdf"}, .problem = "--pdf is for print and variables only"},
        {.arguments = {"print", "--pdf"}, .problem = "print needs a FILE"},
        {.arguments = {"variables", "--csv", "--pdf"}, .problem = "--csv and --pdf cannot be given together"},
        {.arguments = {"tax"}, .problem = "tax needs STATUS and INCOME"},
        {.arguments = {"tax", "1"}, .problem = "tax needs STATUS and INCOME"},
        {.arguments = {"tax", "1", "2", "3", "4"}, .problem = "tax takes STATUS, INCOME and EXEMPTIONS only"},
        {.arguments = {"tax", "single", "18575"}, .problem = "STATUS is not a number: single"},
        {.arguments = {"tax", "6", "18575"}, .problem = "STATUS must be 1 to 5: 6"},
        {.arguments = {"tax", "0.5", "18575"}, .problem = "STATUS must be 1 to 5: 0.5"},
        {.arguments = {"tax", "1", "18,575"}, .problem = "INCOME is not a number: 18,575"},
        {.arguments = {"tax", "1", "12AB"}, .problem = "INCOME is not a number: 12AB"},
        {.arguments = {"tax", "1", "1D+400"}, .problem = "INCOME is not a number: 1D+400"},
        {.arguments = {"tax", "1", "0.5"}, .problem = "INCOME must be 1 or more: 0.5"},
        {.arguments = {"tax", "1", "-5"}, .problem = "INCOME must be 1 or more: -5"},
        {.arguments = {"tax", "1", "-nan"}, .problem = "INCOME is not a number: -nan"},
        {.arguments = {"tax", "1", "-inf"}, .problem = "INCOME is not a number: -inf"},
        {.arguments = {"tax", "-Infinity", "100"}, .problem = "STATUS is not a number: -Infinity"},
        {.arguments = {"tax", "1", "100", "-NaN"}, .problem = "EXEMPTIONS is not a number: -NaN"},
        {.arguments = {"tax", "1", "--nan"}, .problem = "unknown option: --nan"},
        {.arguments = {"tax", "1", "100", "x"}, .problem = "EXEMPTIONS is not a number: x"},
        {.arguments = {"tax", "1", "100", "-1"}, .problem = "EXEMPTIONS must be 0 or more: -1"},
    };
    for (const WrongCase& c : cases) {
        std::string shown;
        for (const std::string_view argument : c.arguments) shown += " '" + std::string(argument) + "'";
        SCOPED_TRACE("tax1989" + shown);
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.command, nullptr);
        EXPECT_EQ(line.problem, c.problem);
    }
}

// calc's options for its rows, each read into the line, in either spelling.
TEST(ParseCommandLine, ReadsCalcsRowOptions) {
    const CommandLine plain = ParseCommandLine({"calc"});
    EXPECT_EQ(plain.jobs, 1U);
    EXPECT_TRUE(plain.columns.empty());
    EXPECT_TRUE(plain.header);
    EXPECT_FALSE(plain.errorRows);
    EXPECT_EQ(plain.rowFormat, RowFormat::Csv);

    const CommandLine line = ParseCommandLine(
        {"calc", "--jobs", "0", "--columns=id,f1040_7,12", "--no-header", "--errors=row", "--format", "jsonl", "-"});
    ASSERT_NE(line.command, nullptr) << line.problem;
    EXPECT_EQ(line.jobs, 0U);
    EXPECT_EQ(line.columns, (std::vector<std::string>{"id", "f1040_7", "12"}));
    EXPECT_FALSE(line.header);
    EXPECT_TRUE(line.errorRows);
    EXPECT_EQ(line.rowFormat, RowFormat::JsonLines);
    EXPECT_EQ(line.files, std::vector<std::string>{"-"});
    EXPECT_EQ(ParseCommandLine({"calc", "--jobs=16", "--format=csv"}).jobs, 16U);
}

// The parser, the usage and the help read the same record: a record whose
// options or word disagree with its synopsis would tell the user one thing
// and do another.
TEST(BatchCommandTable, EachRecordsSynopsisNamesItsWordAndItsOptions) {
    struct Option {
        std::string_view spelling;
        CommandOptions bit;
    };
    const Option options[] = {{.spelling = "--pdf", .bit = PdfOption},
                              {.spelling = "--csv", .bit = CsvOption},
                              {.spelling = "--json", .bit = JsonOption},
                              {.spelling = "--lines", .bit = LinesOption},
                              {.spelling = "--jobs", .bit = JobsOption},
                              {.spelling = "--columns", .bit = ColumnsOption},
                              {.spelling = "--no-header", .bit = NoHeaderOption},
                              {.spelling = "--errors=row", .bit = ErrorRowsOption},
                              {.spelling = "--format", .bit = FormatOption},
                              {.spelling = "--cents", .bit = CentsOption}};
    const std::string usage = UsageText();
    for (const BatchCommand& command : BatchCommandTable()) {
        SCOPED_TRACE("command \"" + std::string(command.word) + "\"");
        EXPECT_NE(usage.find(command.synopsis), std::string::npos);
        EXPECT_NE(usage.find(command.word), std::string::npos);
        if (!command.synopsis.empty()) {
            EXPECT_NE(command.synopsis.find(command.word), std::string::npos);
        }
        for (const Option& option : options)
            EXPECT_EQ((command.options & option.bit) != 0, command.synopsis.find(option.spelling) != std::string::npos)
                << option.spelling;
        // Its word alone reaches its record, or says what it lacks.
        if (command.word.empty()) continue;
        const CommandLine line = ParseCommandLine({command.word});
        if (line.command == nullptr) {
            EXPECT_EQ(line.problem, command.operands.tooFew);
        } else {
            EXPECT_EQ(line.command, &command);
        }
    }
}

TEST(UsageText, HelpBeginsWithTheSynopsisOfEveryCommand) {
    const std::string usage(UsageText());
    for (const char* form :
         {"tax1989 [--no-mouse] [--colour | --mono] [--theme NAME] [FILE]", "tax1989 print FILE... [--pdf]",
          "tax1989 variables [FILE] [--csv | --pdf]", "tax1989 show FILE... [--csv | --json] [--cents]",
          "tax1989 calc [CSV] [--lines LIST] [--jobs N]", "tax1989 tax STATUS INCOME [EXEMPTIONS] [--cents]",
          "--version"})
        EXPECT_NE(usage.find(form), std::string::npos) << form;
    EXPECT_TRUE(HelpText().starts_with(usage));
    EXPECT_TRUE(usage.ends_with('\n'));
}

// The help is read in a terminal of 80 columns: no line wraps there.
TEST(UsageText, EveryLineOfTheHelpFitsEightyColumns) {
    const std::string help = HelpText();
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        if (end == std::string::npos) end = help.size();
        EXPECT_LE(end - start, 80U) << help.substr(start, end - start);
    }
}

}  // namespace
}  // namespace tax1989

namespace tax1989 {
namespace {

TEST(ParseCommandLine, TheLookOptions) {
    const CommandLine both = ParseCommandLine({"--theme", "contrast", "--no-blink", "SMITH", "--no-settings"});
    EXPECT_EQ(both.problem, "");
    EXPECT_EQ(both.theme, Theme::Contrast);
    EXPECT_TRUE(both.noBlink);
    EXPECT_TRUE(both.noSettings);
    EXPECT_EQ(both.files, std::vector<std::string>{"SMITH"});
    EXPECT_EQ(ParseCommandLine({"--theme=light"}).theme, Theme::Light);
    const CommandLine plain = ParseCommandLine({});
    EXPECT_EQ(plain.theme, std::nullopt);
    EXPECT_FALSE(plain.noBlink || plain.noSettings);
    EXPECT_EQ(ParseCommandLine({"--theme", "dark"}).problem,
              "--theme: no such theme: dark (classic, contrast or light)");
    EXPECT_EQ(ParseCommandLine({"--theme"}).problem, "--theme needs a NAME: classic, contrast or light");
    EXPECT_EQ(ParseCommandLine({"--theme=", "x"}).problem, "--theme needs a NAME: classic, contrast or light");
}

}  // namespace
}  // namespace tax1989
