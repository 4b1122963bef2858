// The real binary's command line: exit statuses and messages, and each batch command against the interactive path.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Messages.h"
#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "files/ReturnFile.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"
#include "model/LineNames.h"
#include "tax/RecalculateReturn.h"
#include "screens/TaxTableTool.h"
#include "model/Templates.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::ShellQuote;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The binary in the current directory with the arguments, standard input
// from /dev/null and both outputs to files: never a terminal.
Outcome RunBinary(const std::vector<std::string>& arguments) {
    std::string command = ShellQuote(TAX1989_BINARY);
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    const std::string status = RunCommand(command + " < /dev/null > .out 2> .err; echo $?");
    Outcome run{.status = std::stoi(status), .out = ReadFile(".out"), .err = ReadFile(".err")};
    fs::remove(".out");
    fs::remove(".err");
    return run;
}

// The printing tests' worked return, saved as SMITH.TAX.
void SaveWorkedReturn(const fs::path& path) {
    LineValues values{};
    testing::FillWorkedReturn(values);
    WriteFile(path, ReturnFileText(values));
}

std::string Golden(const std::string& name) { return ReadFile(testing::GoldenPath(name)); }

struct CommandLineRun : ::testing::Test {
    testing::TemporaryDirectory directory;
};

TEST_F(CommandLineRun, ExitStatusAndWhatGoesWhere) {
    fs::create_directory("FOLDER.TAX");
    std::string shortFile;
    for (int k = 0; k < 255; ++k) shortFile += " 0 \r\n";
    WriteFile("SHORT.TAX", shortFile);
    const std::string usage(UsageText());
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {.name = "help", .arguments = {"--help"}, .status = 0, .out = HelpText(), .err = ""},
        {.name = "-h", .arguments = {"-h"}, .status = 0, .out = HelpText(), .err = ""},
        {.name = "version", .arguments = {"--version"}, .status = 0, .out = "tax1989 " TAX1989_VERSION "\n", .err = ""},
        {.name = "unknown option", .arguments = {"--colour"}, .status = 2, .out = "",
         .err = "tax1989: unknown option: --colour\n" + usage},
        {.name = "missing FILE", .arguments = {"show"}, .status = 2, .out = "",
         .err = "tax1989: show needs a FILE\n" + usage},
        {.name = "missing tax argument", .arguments = {"tax", "1"}, .status = 2, .out = "",
         .err = "tax1989: tax needs STATUS and INCOME\n" + usage},
        {.name = "a FILE to open that is missing fails before the terminal is opened",
         .arguments = {"NOSUCH"}, .status = 1, .out = "", .err = "tax1989: NOSUCH.TAX: no such file\n"},
        {.name = "print of a missing FILE", .arguments = {"print", "NOSUCH"}, .status = 1, .out = "",
         .err = "tax1989: NOSUCH.TAX: no such file\n"},
        {.name = "show of a file that ends early", .arguments = {"show", "SHORT"}, .status = 1, .out = "",
         .err = "tax1989: SHORT.TAX: ends before its 256th value\n"},
        {.name = "variables of a directory", .arguments = {"variables", "FOLDER"}, .status = 1, .out = "",
         .err = "tax1989: FOLDER.TAX: is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunBinary(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists("LPT1.PRN"));

    // Output that cannot be written is a failure, not a success.
    const std::string closed = RunCommand(ShellQuote(TAX1989_BINARY) + " tax 1 18575 >&- 2> .err; echo $?");
    EXPECT_EQ(closed, "1\n");
    EXPECT_EQ(ReadFile(".err"), "tax1989: standard output: Bad file descriptor\n");
}

// True when every byte of the line is printable UTF-8 text: no byte below
// 0x20 or 0x7f, no C1 character, and every byte above 0x7f part of a valid
// character.
bool PrintableUtf8(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x20 || byte == 0x7f) return false;
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
        if (length == 0 || at + length > line.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[at + k]) & 0xc0) != 0x80) return false;
        if (byte == 0xc2 && static_cast<unsigned char>(line[at + 1]) < 0xa0) return false;  // C1
        at += length;
    }
    return true;
}

// Names and arguments made to drive a terminal, through every message that
// carries one: standard error gets one line for the message, printable text
// only, with the name in it as its escapes; what follows is the usage or
// nothing.
TEST_F(CommandLineRun, HostileNamesReachStandardErrorOnlyAsEscapes) {
    struct Name {
        const char* name;
        std::string text;
    };
    const Name names[] = {
        {"title, clear and red", "\x1b]0;PWNED\a\x1b[2J\x1b[31mX"},
        {"a newline", "two\nlines"},
        {"a carriage return", "over\rwritten"},
        {"a C1 byte", "\x9b" "31m"},
        {"a C1 character in UTF-8", "\xc2\x9b" "31m"},
        {"DEL and backspace", "a\x7f\x08"},
        {"not UTF-8", "\xff\xfe\xc3"},
        {"a direction override", "\xe2\x80\xae" "evil"},
    };
    struct Message {
        const char* name;
        std::function<std::vector<std::string>(const std::string&)> arguments;
        bool usage;  // the usage follows the message
    };
    const Message messages[] = {
        {"show FILE", [](const std::string& n) { return std::vector<std::string>{"show", n}; }, false},
        {"print FILE", [](const std::string& n) { return std::vector<std::string>{"print", n}; }, false},
        {"variables FILE", [](const std::string& n) { return std::vector<std::string>{"variables", n}; }, false},
        {"FILE to open", [](const std::string& n) { return std::vector<std::string>{n}; }, false},
        {"a FILE that is a directory", [](const std::string& n) { return std::vector<std::string>{"show", "D" + n}; },
         false},
        {"unknown option", [](const std::string& n) { return std::vector<std::string>{"--" + n}; }, true},
        {"tax STATUS", [](const std::string& n) { return std::vector<std::string>{"tax", n, "100"}; }, true},
        {"tax INCOME", [](const std::string& n) { return std::vector<std::string>{"tax", "1", n}; }, true},
        {"tax EXEMPTIONS", [](const std::string& n) { return std::vector<std::string>{"tax", "1", "100", n}; }, true},
        {"tax negative INCOME", [](const std::string& n) { return std::vector<std::string>{"tax", "1", "-" + n}; },
         true},
    };
    const std::string usage(UsageText());
    for (const Name& name : names) {
        fs::create_directory("D" + name.text + ".TAX");
        for (const Message& message : messages) {
            SCOPED_TRACE(std::string(message.name) + " with " + name.name);
            const Outcome run = RunBinary(message.arguments(name.text));
            EXPECT_NE(run.status, 0);
            const std::size_t lineEnd = run.err.find('\n');
            ASSERT_NE(lineEnd, std::string::npos) << run.err;
            const std::string line = run.err.substr(0, lineEnd);
            EXPECT_TRUE(line.starts_with("tax1989: ")) << line;
            EXPECT_TRUE(PrintableUtf8(line)) << line;
            EXPECT_NE(line.find(EscapedForMessage(name.text)), std::string::npos) << line;
            EXPECT_EQ(run.err.substr(lineEnd + 1), message.usage ? usage : "");
        }
    }
}

// The printout TAX RETURN PRINTED makes of the worked return loaded as
// SMITH.TAX is the golden file; on standard output it is the same bytes but
// for the real date and time, and LPT1.PRN is never touched.
TEST_F(CommandLineRun, PrintWritesThePrintedReturnOfEachFileInTurn) {
    SaveWorkedReturn("SMITH.TAX");
    const std::string one = testing::MaskDateAndTime(Golden("printed_return.prn"));

    const Outcome run = RunBinary({"print", "SMITH"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(testing::MaskDateAndTime(run.out) == one) << "differs from tests/files/golden/printed_return.prn";

    // A file that does not load is reported and leaves nothing of its own
    // between the others.
    const Outcome several = RunBinary({"print", "SMITH.TAX", "NOSUCH", "SMITH"});
    EXPECT_EQ(several.status, 1);
    EXPECT_EQ(several.err, "tax1989: NOSUCH.TAX: no such file\n");
    EXPECT_TRUE(testing::MaskDateAndTime(several.out) == one + one);
    EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

TEST_F(CommandLineRun, VariablesWritesTheVariableList) {
    SaveWorkedReturn("SMITH.TAX");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"variables"}, std::vector<std::string>{"variables", "SMITH"}}) {
        SCOPED_TRACE(arguments.size());
        const Outcome run = RunBinary(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out == Golden("variable_list.prn")) << "differs from tests/files/golden/variable_list.prn";
    }
    EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

// RFC 4180 records: fields split at commas outside quotes, "" inside quotes.
std::vector<std::vector<std::string>> CsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record must end with CR LF";
    return records;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? "" : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Every row of show --csv is the catalogue row with the amount that loading
// the fixture and recalculating gives, to the last bit.
TEST_F(CommandLineRun, ShowListsTheRecalculatedReturn) {
    const ProgramState& loaded = testing::LoadedProgram();
    const fs::path fixtures = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    for (const char* fixture : {"mixed_amounts.TAX", "filing_status_2_wages_500.TAX", "edited_by_hand.TAX"}) {
        SCOPED_TRACE(fixture);
        fs::copy_file(fixtures / fixture, fixture);
        const ReturnFileReading reading = ReadReturnFile(ReadFile(fixture));
        ASSERT_EQ(reading.problem, ReturnFileProblem::None);
        LineValues expected{};
        std::copy(reading.values.begin(), reading.values.end(), expected.begin());
        RecalculateReturn(expected, loaded.tables.taxTables);

        const Outcome csv = RunBinary({"show", fixture, "--csv"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const std::vector<std::vector<std::string>> records = CsvRecords(csv.out);
        ASSERT_EQ(records.size(), 257u);
        EXPECT_EQ(records[0], (std::vector<std::string>{"index", "page", "line", "label", "value", "computed"}));
        for (int index = 0; index < ReturnFileValueCount; ++index) {
            const std::vector<std::string>& record = records[static_cast<std::size_t>(index) + 1];
            ASSERT_EQ(record.size(), 6u) << "row " << index;
            std::string page;
            for (const FormPage& p : FormPages)
                if (index >= p.firstIndex && index <= p.lastIndex) page = p.title;
            const LineEntry& entry = loaded.tables.catalogue[index];
            double value = 1234.5;
            const auto read = std::from_chars(record[4].data(), record[4].data() + record[4].size(), value);
            EXPECT_EQ(read.ptr, record[4].data() + record[4].size()) << record[4];
            EXPECT_EQ(record, (std::vector<std::string>{std::to_string(index), page, Trimmed(entry.numberText),
                                                        Trimmed(entry.label), record[4],
                                                        entry.computed ? "true" : "false"}));
            EXPECT_EQ(value, expected[static_cast<std::size_t>(index)]) << "row " << index << ": " << record[4];
        }

        // The table and JSON carry the same values, one row to a line.
        const Outcome table = RunBinary({"show", fixture});
        const Outcome json = RunBinary({"show", "--json", fixture});
        ASSERT_EQ(table.status, 0);
        ASSERT_EQ(json.status, 0);
        std::vector<std::string> tableLines;
        std::vector<std::string> jsonLines;
        for (auto [text, lines] : {std::pair{&table.out, &tableLines}, std::pair{&json.out, &jsonLines}}) {
            std::string line;
            for (char c : *text) {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                lines->push_back(line);
                line.clear();
            }
        }
        ASSERT_EQ(tableLines.size(), 257u);
        ASSERT_EQ(jsonLines.size(), 258u);
        EXPECT_EQ(jsonLines.front(), "[");
        EXPECT_EQ(jsonLines.back(), "]");
        for (std::size_t row = 1; row < records.size(); ++row) {
            const std::vector<std::string>& record = records[row];
            EXPECT_NE(tableLines[row].find("  " + record[4] + "  " + (record[5] == "true" ? "yes" : "no")),
                      std::string::npos)
                << tableLines[row];
            EXPECT_NE(jsonLines[row].find("\"index\":" + record[0] + ",\"page\":\"" + record[1] + "\""),
                      std::string::npos)
                << jsonLines[row];
            EXPECT_NE(jsonLines[row].find("\"value\":" + record[4] + ",\"computed\":" + record[5] + "}"),
                      std::string::npos)
                << jsonLines[row];
        }
    }
}

// The tax the tool shows on its screen for the same questions, the
// exemption count taken from the return as the tool takes it.
std::string ToolAnswer(const std::string& status, const std::string& income, double exemptions) {
    testing::TestProgram program;
    program.chooseColours();
    program.state.taxReturn.values[Form1040::ExemptionCount] = exemptions;
    program.terminal.answer(income);
    program.terminal.answer(status);
    // Waiting at READY.
    EXPECT_THROW(TaxTableTool(program.state.screen.console, program.state.tables.taxTables, program.state.taxReturn.values),
                 ScriptEnded);
    const Page& page = program.state.screen.console.page(program.state.screen.console.activePage());
    const std::string shown = testing::CellsText(page, 12, 30, 51);
    EXPECT_TRUE(shown.starts_with("TAX IS ")) << shown;
    return Trimmed(shown.substr(7));
}

TEST_F(CommandLineRun, TaxGivesWhatTheTaxTableToolShows) {
    struct Case {
        std::string status;
        std::string income;
        std::string exemptions;  // empty: not given, which is 1
    };
    const Case cases[] = {
        {.status = "1", .income = "18575", .exemptions = ""},
        {.status = "2", .income = "18575", .exemptions = ""},
        {.status = "5", .income = "1", .exemptions = ""},
        {.status = "4", .income = "49999.5", .exemptions = ""},
        {.status = "1", .income = "50000", .exemptions = ""},
        {.status = "3", .income = "250000", .exemptions = "0"},
        {.status = "3", .income = "250000", .exemptions = "4"},
        {.status = "2.4", .income = "1.2D+05", .exemptions = "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tax " + c.status + " " + c.income + " " + c.exemptions);
        std::vector<std::string> arguments{"tax", c.status, c.income};
        if (!c.exemptions.empty()) arguments.push_back(c.exemptions);
        const Outcome run = RunBinary(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ToolAnswer(c.status, c.income, c.exemptions.empty() ? 1 : std::stod(c.exemptions)) + "\n");
    }
}

// tax1989 SMITH starts the program as usual with SMITH.TAX loaded: its
// amounts on the form page, its name in the printed heading.
TEST_F(CommandLineRun, FileOnTheCommandLineIsOpenAtStart) {
    if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    SaveWorkedReturn(directory.path() / "SMITH.TAX");
    testing::TmuxSession session(TAX1989_BINARY, "xterm-256color", directory.path(), 80, 25, {"SMITH"});
    ASSERT_TRUE(session.waitForText("YES, FOR COLOR MONITOR?")) << session.capture();
    session.answer("YES");
    session.keys({"Enter", "Enter"});
    ASSERT_TRUE(session.waitForText("INPUT first letter")) << session.capture();
    session.type("1");
    ASSERT_TRUE(session.waitForText("FORM 1040 PAGE 1")) << session.capture();
    LineValues values{};
    testing::FillWorkedReturn(values);
    // Index k of the page's first column stands on row k + 3.
    for (const auto& [label, index] : {std::pair{"WAGES", 3}, std::pair{"INTEREST", 4}, std::pair{"TOTAL INCOME", 20}}) {
        const int row = index + 3;
        const std::string amount = ToUtf8(FormatTemplate("######.##", {values[static_cast<std::size_t>(index)]}));
        ASSERT_TRUE(session.waitFor([&](const std::string&) {
            const std::string text = session.row(row);
            return text.find(label) != std::string::npos && text.find(amount) != std::string::npos;
        })) << label << " " << amount << ":\n" << session.capture();
    }
    session.keys({"Enter"});
    ASSERT_TRUE(session.waitForText("INPUT first letter")) << session.capture();
    session.type("T");
    const fs::path printer = directory.path() / "LPT1.PRN";
    const std::string golden = Golden("printed_return.prn");
    ASSERT_TRUE(session.waitFor([&](const std::string&) { return ReadFile(printer).size() >= golden.size(); }));
    EXPECT_TRUE(testing::MaskDateAndTime(ReadFile(printer)) == testing::MaskDateAndTime(golden))
        << "LPT1.PRN differs from tests/files/golden/printed_return.prn";
    session.type("R");
    ASSERT_TRUE(session.waitForText("YES, if you saved your files?")) << session.capture();
    session.answer("YES");
    EXPECT_EQ(session.waitForExit(), 0);
}

}  // namespace
}  // namespace tax1989
