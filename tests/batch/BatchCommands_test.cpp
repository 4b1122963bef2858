// The real binary's command line: exit statuses and messages, and each batch command against the interactive path.
#include <gtest/gtest.h>

#include <pty.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/Messages.h"
#include "batch/ReturnListing.h"
#include "batch/CsvReader.h"
#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "files/ReturnFile.h"
#include "support/Files.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"
#include "model/CodePage437.h"
#include "model/DecimalReader.h"
#include "model/LineIdentifiers.h"
#include "model/LineNames.h"
#include "tax/RecalculateReturn.h"
#include "screens/TaxTableTool.h"
#include "model/Templates.h"
#include "model/NumberText.h"
#include "tax/TaxOnIncome.h"
#include "ui/FormEditor.h"

namespace tax1989 {
namespace {

using testing::FileBytes;
using testing::WriteFile;

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::ShellQuote;

using Outcome = testing::BinaryRun;
using testing::RunBinary;

// The printing tests' worked return, saved as SMITH.TAX.
void SaveWorkedReturn(const fs::path& path) {
    LineValues values{};
    testing::FillWorkedReturn(values);
    WriteFile(path, ReturnFileText(values));
}

std::string Golden(const std::string& name) { return FileBytes(testing::GoldenPath(name)); }

struct CommandLineRun : ::testing::Test {
    testing::TemporaryDirectory directory;
};

TEST_F(CommandLineRun, ExitStatusAndWhatGoesWhere) {
    fs::create_directory("FOLDER.TAX");
    std::string shortFile;
    for (int k = 0; k < 255; ++k) shortFile += " 0 \r\n";
    WriteFile("SHORT.TAX", shortFile);
    WriteFile("TWICE.TAX", shortFile);
    WriteFile("twice.tax", shortFile);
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
        {.name = "unknown option",
         .arguments = {"--colours"},
         .status = 2,
         .out = "",
         .err = "tax1989: unknown option: --colours\n" + usage},
        {.name = "both colour answers",
         .arguments = {"--mono", "--color"},
         .status = 2,
         .out = "",
         .err = "tax1989: --colour and --mono cannot be given together\n" + usage},
        {.name = "a colour answer is no matter to a command",
         .arguments = {"--mono", "tax", "1", "18575"},
         .status = 0,
         .out = "2790\n",
         .err = ""},
        {.name = "missing FILE",
         .arguments = {"show"},
         .status = 2,
         .out = "",
         .err = "tax1989: show needs a FILE\n" + usage},
        {.name = "missing tax argument",
         .arguments = {"tax", "1"},
         .status = 2,
         .out = "",
         .err = "tax1989: tax needs STATUS and INCOME\n" + usage},
        {.name = "a FILE to open that is missing fails before the terminal is opened",
         .arguments = {"NOSUCH"},
         .status = 1,
         .out = "",
         .err = "tax1989: NOSUCH.TAX: no such file\n"},
        {.name = "print of a missing FILE",
         .arguments = {"print", "NOSUCH"},
         .status = 1,
         .out = "",
         .err = "tax1989: NOSUCH.TAX: no such file\n"},
        {.name = "show of a file that ends early",
         .arguments = {"show", "SHORT"},
         .status = 1,
         .out = "",
         .err = "tax1989: SHORT.TAX: ends before its 256th value\n"},
        {.name = "a name in another case",
         .arguments = {"show", "short.tax"},
         .status = 1,
         .out = "",
         .err = "tax1989: short.tax: ends before its 256th value\n"},
        {.name = "two files match",
         .arguments = {"show", "Twice"},
         .status = 1,
         .out = "",
         .err = "tax1989: Twice.TAX: 2 files match: TWICE.TAX, twice.tax\n"},
        {.name = "variables of a directory",
         .arguments = {"variables", "FOLDER"},
         .status = 1,
         .out = "",
         .err = "tax1989: FOLDER.TAX: is a directory\n"},
        {.name = "help when no file answers to the name",
         .arguments = {"help"},
         .status = 0,
         .out = HelpText(),
         .err = ""},
        {.name = "the tax at the cents",
         .arguments = {"tax", "1", "100000", "--cents"},
         .status = 0,
         .out = "28343.50\n",
         .err = ""},
        {.name = "--cents for a command that writes no amounts",
         .arguments = {"print", "SHORT", "--cents"},
         .status = 2,
         .out = "",
         .err = "tax1989: --cents is for calc, show, tax and taxsim only\n" + usage},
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
    EXPECT_EQ(FileBytes(".err"), "tax1989: standard output: Bad file descriptor\n");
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
        {"a C1 byte",
         "\x9b"
         "31m"},
        {"a C1 character in UTF-8",
         "\xc2\x9b"
         "31m"},
        {"DEL and backspace", "a\x7f\x08"},
        {"not UTF-8", "\xff\xfe\xc3"},
        {"a direction override",
         "\xe2\x80\xae"
         "evil"},
    };
    struct Message {
        const char* name;
        std::function<std::vector<std::string>(const std::string&)> arguments;
        bool usage;  // the usage follows the message
    };
    const Message messages[] = {
        {"show FILE",
         [](const std::string& n) {
             return std::vector<std::string>{"show", n};
         },
         false},
        {"print FILE",
         [](const std::string& n) {
             return std::vector<std::string>{"print", n};
         },
         false},
        {"variables FILE",
         [](const std::string& n) {
             return std::vector<std::string>{"variables", n};
         },
         false},
        {"FILE to open", [](const std::string& n) { return std::vector<std::string>{n}; }, false},
        {"a FILE that is a directory",
         [](const std::string& n) {
             return std::vector<std::string>{"show", "D" + n};
         },
         false},
        {"unknown option", [](const std::string& n) { return std::vector<std::string>{"--" + n}; }, true},
        {"tax STATUS",
         [](const std::string& n) {
             return std::vector<std::string>{"tax", n, "100"};
         },
         true},
        {"tax INCOME",
         [](const std::string& n) {
             return std::vector<std::string>{"tax", "1", n};
         },
         true},
        {"tax EXEMPTIONS",
         [](const std::string& n) {
             return std::vector<std::string>{"tax", "1", "100", n};
         },
         true},
        {"tax negative INCOME",
         [](const std::string& n) {
             return std::vector<std::string>{"tax", "1", "-" + n};
         },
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

// An entry that the recalculation cannot use as it stands is worked all the
// same and named on standard error, once per file; the exit status stays.
TEST_F(CommandLineRun, EntriesTheRecalculationCannotUseAreNamed) {
    struct Case {
        std::string name;
        int index;
        double value;
        std::string err;  // after "tax1989: ODD.TAX: line "
    };
    const Case cases[] = {
        {"status above 5", Form1040::FilingStatusCode, 7, "1-5 FILING STATUS: 7 is not 1 to 5; worked as 2"},
        {"status 0", Form1040::FilingStatusCode, 0, "1-5 FILING STATUS: 0 is not 1 to 5; worked as 2"},
        {"status between two", Form1040::FilingStatusCode, 2.7,
         "1-5 FILING STATUS: 2.7 is not a whole number; worked as 3"},
        {"status that the deduction and the tax round apart", Form1040::FilingStatusCode, 1.5,
         "1-5 FILING STATUS: 1.5 is not a whole number; worked as 1 for the deduction and 2 for the tax"},
        {"exemptions above 20", Form1040::ExemptionCount, 25, "6A-E EXEMPTIONS: 25 is not 0 to 20; worked as 20"},
        {"negative exemptions", Form1040::ExemptionCount, -1, "6A-E EXEMPTIONS: -1 is not 0 to 20; worked as -1"},
        {"fractional exemptions", Form1040::ExemptionCount, 2.5,
         "6A-E EXEMPTIONS: 2.5 is not a whole number; worked as 2.5"},
        {"five boxes", Form1040::Line33A, 5, "33A # BLIND 65+: 5 is not 0 to 4; worked as 0"},
        {"a negative box count", Form1040::Line33A, -2, "33A # BLIND 65+: -2 is not 0 to 4; worked as 0"},
        {"half a box", Form1040::Line33A, 2.5, "33A # BLIND 65+: 2.5 is not a whole number; worked as 2"},
        {"age count above 2", OffPage::AgeCount, 3, "AGE HOW MANY +65: 3 is not 0 to 2; worked as 0"},
        {"applied to 1990 with nothing overpaid", Form1040::Line66, 800,
         "66 TO PAY 1990: 800 with no overpayment on line 64; worked as 0"},
        {"a negative amount applied to 1990", Form1040::Line66, -100, "66 TO PAY 1990: -100 is below 0; worked as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineValues values{};
        values[Form1040::FilingStatusCode] = 1;
        values[Form1040::ExemptionCount] = 1;
        values[Form1040::Line7] = 40000;
        values[c.index] = c.value;
        WriteFile("ODD.TAX", ReturnFileText(values));
        for (const char* command : {"show", "print"}) {
            const Outcome run = RunBinary({command, "ODD"});
            EXPECT_EQ(run.status, 0) << command;
            EXPECT_EQ(run.err, "tax1989: ODD.TAX: line " + c.err + "\n") << command;
        }
    }
    // A return as the form expects it says nothing.
    LineValues plain{};
    plain[Form1040::FilingStatusCode] = 1;
    plain[Form1040::ExemptionCount] = 1;
    plain[Form1040::Line7] = 40000;
    WriteFile("PLAIN.TAX", ReturnFileText(plain));
    EXPECT_EQ(RunBinary({"show", "PLAIN"}).err, "");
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

// On a terminal the printout is UTF-8 text with no control but CR, LF, FF
// and TAB: a name whose cent signs are byte 0x9B of the code page (an 8-bit
// CSI to some terminals) shows as cent signs. To a file it stays the
// printer's bytes.
TEST_F(CommandLineRun, PrintToATerminalIsTextThatDrivesNothing) {
    SaveWorkedReturn("SMITH.TAX");
    const std::string hostile =
        "\u00a2"
        "2J\u00a2"
        "31m";
    SaveWorkedReturn(hostile + ".TAX");
    const Outcome toFile = RunBinary({"print", "SMITH", hostile});
    ASSERT_EQ(toFile.status, 0);
    EXPECT_NE(toFile.out.find("\x9b"
                              "2J\x9b"
                              "31m.TAX"),
              std::string::npos)
        << "the printer's bytes";

    const Outcome toTerminal = testing::RunBinaryOnTerminal({"print", "SMITH", hostile});
    EXPECT_EQ(toTerminal.status, 0);
    EXPECT_EQ(toTerminal.err, "");
    EXPECT_TRUE(testing::MaskDateAndTime(toTerminal.out) ==
                testing::MaskDateAndTime(PrintoutForTerminal(Cp437View::Bytes(toFile.out))));
    EXPECT_NE(toTerminal.out.find(hostile + ".TAX"), std::string::npos);
    std::string_view left = toTerminal.out;
    while (!left.empty()) {
        const Utf8Character character = FirstUtf8Character(left);
        ASSERT_TRUE(character.valid) << "not UTF-8 at byte " << toTerminal.out.size() - left.size();
        const char32_t c = character.codePoint;
        const bool control = (c < 0x20 && c != '\r' && c != '\n' && c != '\f' && c != '\t') || (c >= 0x7F && c < 0xA0);
        ASSERT_FALSE(control) << "control " << static_cast<unsigned>(c) << " at byte "
                              << toTerminal.out.size() - left.size();
        left.remove_prefix(character.length);
    }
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
    return first == std::string_view::npos ? ""
                                           : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Every row of show --csv is the catalogue row with the amount that loading
// the fixture and recalculating gives, to the last bit.
TEST_F(CommandLineRun, ShowListsTheRecalculatedReturn) {
    const ProgramState& loaded = testing::LoadedProgram();
    const fs::path fixtures = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    for (const char* fixture : {"mixed_amounts.TAX", "filing_status_2_wages_500.TAX", "edited_by_hand.TAX"}) {
        SCOPED_TRACE(fixture);
        fs::copy_file(fixtures / fixture, fixture);
        const ReturnFileReading reading = ReadReturnFile(FileBytes(fixture));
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
            EXPECT_EQ(record,
                      (std::vector<std::string>{std::to_string(index), page, Trimmed(entry.numberText),
                                                Trimmed(entry.label), record[4], entry.computed ? "true" : "false"}));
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
    EXPECT_THROW(
        TaxTableTool(program.state.screen.console, program.state.tables.taxTables, program.state.taxReturn.values),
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
    for (const auto& line : {std::pair{"WAGES", 3}, std::pair{"INTEREST", 4}, std::pair{"TOTAL INCOME", 20}}) {
        const char* const label = line.first;
        const int index = line.second;
        const int row = index + 3;
        const std::string amount = ToUtf8(FormatTemplate("######.##", {values[static_cast<std::size_t>(index)]}));
        ASSERT_TRUE(session.waitFor([&](const std::string&) {
            const std::string text = session.row(row);
            return text.find(label) != std::string::npos && text.find(amount) != std::string::npos;
        })) << label
            << " " << amount << ":\n"
            << session.capture();
    }
    session.keys({"Enter"});
    ASSERT_TRUE(session.waitForText("INPUT first letter")) << session.capture();
    session.type("T");
    const fs::path printer = directory.path() / "LPT1.PRN";
    const std::string golden = Golden("printed_return.prn");
    ASSERT_TRUE(session.waitFor([&](const std::string&) { return FileBytes(printer).size() >= golden.size(); }));
    EXPECT_TRUE(testing::MaskDateAndTime(FileBytes(printer)) == testing::MaskDateAndTime(golden))
        << "LPT1.PRN differs from tests/files/golden/printed_return.prn";
    session.type("R");
    ASSERT_TRUE(session.waitForText("YES, if you saved your files?")) << session.capture();
    session.answer("YES");
    EXPECT_EQ(session.waitForExit(), 0);
}

// The text of each value of a return file as the reader takes it: the
// number at the start of its line, blanks and tabs passed over.
std::vector<std::string> ReturnFileValueTexts(const std::string& bytes) {
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (texts.size() < static_cast<std::size_t>(ReturnFileValueCount) && at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        const std::size_t first = line.find_first_not_of(" \t");
        line = first == std::string_view::npos ? std::string_view() : line.substr(first);
        texts.emplace_back(line.substr(0, ReadDecimalNumber(line).length));
        at = end + 1;
    }
    return texts;
}

// The value column of show --csv over the files, one vector per file; what
// it says on standard error in `err`.
std::vector<std::vector<std::string>> ShownValues(const std::vector<std::string>& files, std::string& err) {
    std::vector<std::string> arguments{"show", "--csv"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const Outcome show = RunBinary(arguments);
    EXPECT_EQ(show.status, 0) << show.err;
    err = show.err;
    const std::vector<std::vector<std::string>> records = CsvRecords(show.out);
    std::vector<std::vector<std::string>> values;
    const std::size_t valueColumn = files.size() > 1 ? 5 : 4;
    for (std::size_t row = 1; row < records.size(); ++row) {
        if ((row - 1) % ReturnFileValueCount == 0) values.emplace_back();
        values.back().push_back(records[row].at(valueColumn));
    }
    return values;
}

// calc over a CSV whose cells are the texts of the return files' lines, every
// line asked for: each result row is what show lists for that file, in the
// same shortest text, so to the last bit; and each entry show names for a
// file, calc names for its row, the id in the file name's place.
void ExpectCalcAgreesWithShow(const std::vector<std::string>& files) {
    std::string csv = "id";
    for (int index = 0; index < ReturnFileValueCount; ++index) csv += "," + std::to_string(index);
    csv += "\r\n";
    for (const std::string& file : files) {
        csv += file;
        for (const std::string& text : ReturnFileValueTexts(FileBytes(file))) csv += "," + text;
        csv += "\r\n";
    }
    WriteFile("returns.csv", csv);
    std::string all;
    for (int index = 0; index < ReturnFileValueCount; ++index) all += (index ? "," : "") + std::to_string(index);
    const Outcome calc = RunBinary({"calc", "returns.csv", "--lines", all});
    ASSERT_EQ(calc.status, 0) << calc.err;
    const std::vector<std::vector<std::string>> records = CsvRecords(calc.out);
    ASSERT_EQ(records.size(), files.size() + 1);
    EXPECT_EQ(records[0].at(1), "age_65_count");
    EXPECT_EQ(records[0].at(4), "f1040_7");
    std::string shownErr;
    const std::vector<std::vector<std::string>> shown = ShownValues(files, shownErr);
    std::string expectedErr;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string prefix = "tax1989: " + files[k] + ": ";
        const std::size_t at = shownErr.find(prefix);
        if (at == std::string::npos) continue;
        const std::size_t end = shownErr.find('\n', at);
        expectedErr += "tax1989: CSV line " + std::to_string(k + 2) + ": id \"" + files[k] +
                       "\": " + shownErr.substr(at + prefix.size(), end + 1 - at - prefix.size());
    }
    EXPECT_EQ(calc.err, expectedErr);
    ASSERT_EQ(shown.size(), files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        ASSERT_EQ(records[k + 1].size(), static_cast<std::size_t>(ReturnFileValueCount) + 1);
        EXPECT_EQ(records[k + 1][0], files[k]);
        for (int index = 0; index < ReturnFileValueCount; ++index)
            EXPECT_EQ(records[k + 1][static_cast<std::size_t>(index) + 1], shown[k][static_cast<std::size_t>(index)])
                << "line " << LineIdentifier(index);
    }
}

TEST_F(CommandLineRun, CalcGivesWhatShowGivesForTheFixtures) {
    const fs::path fixtures = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    std::vector<std::string> files;
    for (const char* fixture : {"mixed_amounts.TAX", "filing_status_2_wages_500.TAX", "edited_by_hand.TAX"}) {
        fs::copy_file(fixtures / fixture, fixture);
        files.emplace_back(fixture);
    }
    for (const std::string& file : files) ExpectCalcAgreesWithShow({file});
}

// Returns of typed lines only, their amounts written with up to 16 digits
// and exponents in either letter: texts that only the shared decimal reader
// turns into the same doubles.
TEST_F(CommandLineRun, CalcGivesWhatShowGivesForGeneratedReturns) {
    std::mt19937 random(1989);
    const LineCatalogue& catalogue = testing::LoadedProgram().tables.catalogue;
    std::vector<int> typed;
    for (int index = 0; index < ReturnFileValueCount; ++index)
        if (!catalogue[index].computed) typed.push_back(index);
    std::vector<std::string> files;
    for (int k = 0; k < 60; ++k) {
        std::vector<std::string> lines(ReturnFileValueCount, " 0 ");
        lines[1] = std::to_string(1 + k % 5);
        lines[2] = std::to_string(k % 4);
        for (int n = 0; n < 12; ++n) {
            const int index = typed[random() % typed.size()];
            const long long cents = static_cast<long long>(random() % 20'000'000) - 2'000'000;
            std::string text = std::to_string(cents / 100) + "." + std::to_string(std::llabs(cents % 100));
            if (cents < 0 && cents > -100) text = "-" + text;
            if (n % 5 == 4) text = std::to_string(cents) + (n % 2 ? "D-2" : "e-2");
            if (n % 7 == 6) text = "0.1234567890123456e" + std::to_string(random() % 8);
            lines[static_cast<std::size_t>(index)] = text;
        }
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        files.push_back("GEN" + std::to_string(k) + ".TAX");
        WriteFile(files.back(), bytes);
    }
    ExpectCalcAgreesWithShow(files);
}

// A first guess at the command line gets an answer, not a riddle: "help"
// is the help until a file answers to that name, and a file named exactly
// is loaded before ".TAX" is added to the name.
TEST_F(CommandLineRun, FirstGuessesAreAnswered) {
    std::string shortFile;
    for (int k = 0; k < 255; ++k) shortFile += " 0 \r\n";
    LineValues values{};
    testing::FillWorkedReturn(values);
    const std::string worked = ReturnFileText(values);
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes
        std::vector<std::string> arguments;
        int status;
        std::string err;
        std::string sameOutAs;  // a file whose show gives the same output; empty: the help
    };
    const Case cases[] = {
        {.name = "help.TAX in another case answers to help",
         .files = {{"Help.tax", shortFile}},
         .arguments = {"help"},
         .status = 1,
         .err = "tax1989: help.TAX: ends before its 256th value\n",
         .sameOutAs = {}},
        {.name = "a file named help answers to it first",
         .files = {{"help", shortFile}, {"help.TAX", worked}},
         .arguments = {"help"},
         .status = 1,
         .err = "tax1989: help: ends before its 256th value\n",
         .sameOutAs = {}},
        {.name = "help as a FILE of show is a file name",
         .files = {},
         .arguments = {"show", "help"},
         .status = 1,
         .err = "tax1989: help.TAX: no such file\n",
         .sameOutAs = {}},
        {.name = "a file by its own name",
         .files = {{"note1.txt", worked}, {"SAME.TAX", worked}},
         .arguments = {"show", "note1.txt"},
         .status = 0,
         .err = "",
         .sameOutAs = "SAME.TAX"},
        {.name = "its own name before the name with .TAX",
         .files = {{"SMITH", shortFile}, {"SMITH.TAX", worked}},
         .arguments = {"show", "SMITH"},
         .status = 1,
         .err = "tax1989: SMITH: ends before its 256th value\n",
         .sameOutAs = {}},
        {.name = "a directory of the name is passed over",
         .files = {{"JONES/", ""}, {"JONES.TAX", worked}, {"SAME.TAX", worked}},
         .arguments = {"show", "JONES"},
         .status = 0,
         .err = "",
         .sameOutAs = "SAME.TAX"},
        {.name = "the exact name in another case is no match: only the name with .TAX is",
         .files = {{"note2.txt", worked}},
         .arguments = {"show", "NOTE2.TXT"},
         .status = 1,
         .err = "tax1989: NOTE2.TXT.TAX: no such file\n",
         .sameOutAs = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TemporaryDirectory own;
        for (const auto& [name, bytes] : c.files) {
            if (name.ends_with('/'))
                fs::create_directory(name);
            else
                WriteFile(name, bytes);
        }
        const Outcome run = RunBinary(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        if (!c.sameOutAs.empty()) {
            EXPECT_EQ(run.out, RunBinary({"show", c.sameOutAs}).out);
        } else {
            EXPECT_EQ(run.out, "");
        }
    }
}

// The binary on a terminal of its own, standard input, output and error
// all on it: what the terminal was sent (its line ends as CR LF) and the
// exit status, or nothing after ten seconds.
std::optional<std::pair<std::string, int>> RunOnTerminal(const std::vector<std::string>& arguments) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 200;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) return std::nullopt;
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(TAX1989_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(TAX1989_BINARY, argv.data());
        ::_exit(127);
    }
    std::string shown;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now()).count();
        pollfd watched{.fd = terminal, .events = POLLIN, .revents = 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(terminal);
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0) break;  // the program has ended and closed its side
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::pair{shown, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Names on standard output: on a terminal the table shows each as messages
// do, so that no name sets the title, clears the screen or splits a row;
// to a file or a pipe the table, CSV and JSON are data: the table and CSV
// keep the bytes (CSV quoting what RFC 4180 asks), JSON writes UTF-8.
TEST_F(CommandLineRun, FileNamesOnStandardOutput) {
    LineValues values{};
    testing::FillWorkedReturn(values);
    struct Name {
        const char* what;
        std::string file;
        std::string json;  // the JSON string of the name
        bool csvQuoted;
    };
    const Name names[] = {
        {"plain", "plain.TAX", "\"plain.TAX\"", false},
        {"UTF-8", "caf\u00e9 \u0141\u00f3d\u017a.TAX", "\"caf\u00e9 \u0141\u00f3d\u017a.TAX\"", false},
        {"Latin-1, not UTF-8", "M\xfcller.TAX", "\"M\\ufffdller.TAX\"", false},
        {"a cut character and a bad one",
         "a\xe2\x82"
         "b\xc0\xaf.TAX",
         "\"a\\ufffd\\ufffdb\\ufffd\\ufffd.TAX\"", false},
        {"quotes", "say \"hi\".TAX", "\"say \\\"hi\\\".TAX\"", true},
        {"a comma", "doe, jr.TAX", "\"doe, jr.TAX\"", true},
        {"a title and a clear", "\x1b]0;PWNED\a\x1b[2JX.TAX", "\"\\u001b]0;PWNED\\u0007\\u001b[2JX.TAX\"", false},
        {"a newline", "two\nlines.TAX", "\"two\\nlines.TAX\"", true},
        {"a carriage return", "over\rwritten.TAX", "\"over\\rwritten.TAX\"", true},
        {"tab, DEL and C1",
         "t\tab\x7f\xc2\x9b"
         "31m.TAX",
         "\"t\\tab\\u007f\\u009b31m.TAX\"", false},
        {"a direction override stays: it is no control",
         "\xe2\x80\xae"
         "evil.TAX",
         "\"\xe2\x80\xae"
         "evil.TAX\"",
         false},
    };
    for (const Name& name : names) {
        SCOPED_TRACE(name.what);
        WriteFile(name.file, ReturnFileText(values));
        const std::vector<std::string> files{name.file, "plain.TAX"};

        const Outcome json = RunBinary({"show", "--json", name.file, "plain.TAX"});
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_TRUE(json.out.starts_with("[\n{\"file\":" + name.json + ",\"lines\":[\n")) << json.out.substr(0, 80);
        for (std::size_t start = 0; start < json.out.size();) {
            const std::size_t end = json.out.find('\n', start);
            EXPECT_TRUE(PrintableUtf8(json.out.substr(start, end - start))) << json.out.substr(start, 80);
            start = end + 1;
        }

        const Outcome csv = RunBinary({"show", "--csv", name.file, "plain.TAX"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const std::vector<std::vector<std::string>> records = CsvRecords(csv.out);
        ASSERT_EQ(records.size(), 1u + 2u * ReturnFileValueCount);
        EXPECT_EQ(records[1].at(0), name.file);
        EXPECT_EQ(records[1 + ReturnFileValueCount].at(0), "plain.TAX");
        std::string field = name.file;
        if (name.csvQuoted) {
            for (std::size_t at = field.find('"'); at != std::string::npos; at = field.find('"', at + 2))
                field.insert(at, 1, '"');
            field = "\"" + field + "\"";
        }
        EXPECT_NE(csv.out.find("\r\n" + field + ",0,,AGE,"), std::string::npos) << "the name's field as written";

        // To a file the table keeps the name's bytes.
        const Outcome table = RunBinary({"show", name.file, "plain.TAX"});
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_NE(table.out.find("\n" + name.file + "  "), std::string::npos);
    }

    // On a terminal: every name escaped, nothing but printable text and line
    // ends, one line per row.
    std::vector<std::string> arguments{"show"};
    for (const Name& name : names) arguments.push_back(name.file);
    const auto shown = RunOnTerminal(arguments);
    ASSERT_TRUE(shown) << "the table did not end on the terminal";
    EXPECT_EQ(shown->second, 0) << shown->first.substr(0, 200);
    std::size_t rows = 0;
    for (std::size_t start = 0; start < shown->first.size();) {
        const std::size_t end = shown->first.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a row without its line end";
        const std::string row = shown->first.substr(start, end - start);
        ASSERT_TRUE(PrintableUtf8(row)) << row;
        if (rows > 0) {
            const Name& name = names[(rows - 1) / ReturnFileValueCount];
            EXPECT_TRUE(row.starts_with(EscapedForMessage(name.file) + "  ")) << row;
        }
        ++rows;
        start = end + 2;
    }
    EXPECT_EQ(rows, 1 + std::size(names) * ReturnFileValueCount);
}

// --cents writes each amount as the form page shows it on the screen, for
// a return whose typed amounts and worked lines have binary tails and half
// cents; calc --cents writes the same for the same return.
TEST_F(CommandLineRun, CentsAreWhatTheFormPagesShow) {
    const ProgramState& loaded = testing::LoadedProgram();
    LineValues values{};
    testing::FillWorkedReturn(values);
    // Tails of every kind on the amounts typed: half cents that half-even
    // rounding would take down, doubles just below a half cent, thirds.
    const double tails[] = {0.125, 0.675, 0.005, 0.0049, 1.0 / 3, 0.995, 0.015};
    std::size_t next = 0;
    for (int index = OffPage::AgeCount + 1; index < ReturnFileValueCount; ++index)
        if (!loaded.tables.catalogue[index].computed && values[static_cast<std::size_t>(index)] >= 100)
            values[static_cast<std::size_t>(index)] += tails[next++ % std::size(tails)];
    WriteFile("CENTS.TAX", ReturnFileText(values));
    LineValues worked{};
    const ReturnFileReading reading = ReadReturnFile(FileBytes("CENTS.TAX"));
    ASSERT_EQ(reading.problem, ReturnFileProblem::None);
    std::copy(reading.values.begin(), reading.values.end(), worked.begin());
    RecalculateReturn(worked, loaded.tables.taxTables);

    const Outcome show = RunBinary({"show", "CENTS", "--csv", "--cents"});
    ASSERT_EQ(show.status, 0) << show.err;
    const std::vector<std::vector<std::string>> records = CsvRecords(show.out);
    ASSERT_EQ(records.size(), 1u + ReturnFileValueCount);

    int compared = 0;
    int withTails = 0;  // where the shortest text is not the cents
    for (const FormPage& page : FormPages) {
        SCOPED_TRACE(page.title);
        testing::TestProgram program;
        program.chooseColours();
        program.terminal.press(OrdinaryKey('\r'));
        LineValues onScreen = worked;
        EditFormPage(program.state.screen, program.state.tables, onScreen, page, {});
        const Page& screen = program.state.screen.console.page(program.state.screen.console.activePage());
        for (int index = page.firstIndex; index <= page.lastIndex; ++index) {
            const int position = index - page.firstIndex;
            const int row = 4 + position % 20;
            const int column = (position < 20 ? 5 : 45) + 25;
            const std::string field = Trimmed(testing::CellsText(screen, row, column, 9));
            const std::string& cents = records[static_cast<std::size_t>(index) + 1].at(4);
            if (field.empty() || field.starts_with('%')) continue;
            EXPECT_EQ(cents, field) << "line " << LineIdentifier(index);
            ++compared;
            if (ShortestAmountText(worked[static_cast<std::size_t>(index)]) != cents) ++withTails;
        }
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(withTails, 20);

    // calc of the same return's typed texts writes the same cents.
    std::string csv;
    std::string cells;
    for (int index = 0; index < ReturnFileValueCount; ++index) {
        csv += (index ? "," : "") + std::to_string(index);
        cells += (index ? "," : "") + ReturnFileValueTexts(FileBytes("CENTS.TAX"))[static_cast<std::size_t>(index)];
    }
    WriteFile("one.csv", csv + "\n" + cells + "\n");
    const Outcome calc = RunBinary({"calc", "one.csv", "--lines", csv, "--cents"});
    ASSERT_EQ(calc.status, 0) << calc.err;
    const std::vector<std::vector<std::string>> rows = CsvRecords(calc.out);
    ASSERT_EQ(rows.size(), 2u);
    for (int index = 0; index < ReturnFileValueCount; ++index)
        EXPECT_EQ(rows[1].at(static_cast<std::size_t>(index)), records[static_cast<std::size_t>(index) + 1].at(4))
            << "line " << LineIdentifier(index);

    // JSON takes the same text as a number.
    const Outcome json = RunBinary({"show", "CENTS", "--json", "--cents"});
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"label\":\"TAX\",\"value\":" + records[40].at(4) + ","), std::string::npos);
    // The tax command, as the tax of the tool at the cents.
    const double tax = TaxOnIncome(100000, 1, 1, loaded.tables.taxTables);
    EXPECT_EQ(RunBinary({"tax", "1", "100000", "--cents"}).out, CentsText(tax) + "\n");
}

// show over several files is each file's own show, a first column naming it;
// a file that does not load is reported and leaves nothing in the output.
TEST_F(CommandLineRun, ShowOverSeveralFilesListsEachAsItsOwnRunDoes) {
    const fs::path fixtures = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    for (const char* fixture : {"mixed_amounts.TAX", "edited_by_hand.TAX"}) fs::copy_file(fixtures / fixture, fixture);
    const std::vector<std::string> files{"mixed_amounts.TAX", "edited_by_hand.TAX"};
    const std::vector<std::string> arguments{"mixed_amounts", "NOSUCH", "edited_by_hand.TAX"};
    const auto run = [&](std::vector<std::string> words) {
        words.insert(words.end(), arguments.begin(), arguments.end());
        return RunBinary(words);
    };

    const Outcome csv = run({"show", "--csv"});
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, "tax1989: NOSUCH.TAX: no such file\n");
    std::string expectedCsv = "file,index,page,line,label,value,computed\r\n";
    std::string expectedJson = "[\n";
    std::vector<std::string> ownTables;
    for (const std::string& file : files) {
        const Outcome own = RunBinary({"show", file, "--csv"});
        std::string_view rows(own.out);
        rows.remove_prefix(rows.find("\r\n") + 2);
        while (!rows.empty()) {
            const std::size_t end = rows.find("\r\n") + 2;
            expectedCsv += file + "," + std::string(rows.substr(0, end));
            rows.remove_prefix(end);
        }
        std::string json = RunBinary({"show", file, "--json"}).out;
        json.pop_back();
        expectedJson += "{\"file\":\"" + file + "\",\"lines\":" + json + "}" + (file == files.back() ? "\n" : ",\n");
        ownTables.push_back(RunBinary({"show", file}).out);
    }
    EXPECT_EQ(csv.out, expectedCsv);

    const Outcome json = run({"show", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, expectedJson + "]\n");

    // The table: each file's rows as its own table has them, after the file
    // column, the columns' widths aside.
    const Outcome table = run({"show"});
    EXPECT_EQ(table.status, 1);
    const auto words = [](std::string_view line) {
        std::vector<std::string> cells;
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t end = line.find("  ", at);
            const std::string cell(line.substr(at, end == std::string_view::npos ? line.npos : end - at));
            if (!cell.empty() && cell.find_first_not_of(' ') != std::string::npos)
                cells.push_back(cell.substr(cell.find_first_not_of(' ')));
            if (end == std::string_view::npos) break;
            at = end + 2;
        }
        return cells;
    };
    std::vector<std::string> tableLines;
    std::string_view text(table.out);
    while (!text.empty()) {
        tableLines.emplace_back(text.substr(0, text.find('\n')));
        text.remove_prefix(text.find('\n') + 1);
    }
    ASSERT_EQ(tableLines.size(), 1u + 2u * ReturnFileValueCount);
    EXPECT_TRUE(tableLines[0].starts_with("FILE "));
    for (std::size_t k = 0; k < files.size(); ++k) {
        std::vector<std::string> own;
        std::string_view ownText(ownTables[k]);
        while (!ownText.empty()) {
            own.emplace_back(ownText.substr(0, ownText.find('\n')));
            ownText.remove_prefix(ownText.find('\n') + 1);
        }
        for (int row = 0; row < ReturnFileValueCount; ++row) {
            std::vector<std::string> expected = words(own[static_cast<std::size_t>(row) + 1]);
            expected.insert(expected.begin(), files[k]);
            EXPECT_EQ(words(tableLines[1 + k * ReturnFileValueCount + static_cast<std::size_t>(row)]), expected);
        }
    }

    // One FILE keeps the output it has always had.
    EXPECT_EQ(RunBinary({"show", "mixed_amounts", "--csv"}).out.substr(0, 6), "index,");
}

TEST_F(CommandLineRun, VariablesCsvNamesEveryLine) {
    const Outcome run = RunBinary({"variables", "--csv"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::vector<std::string>> records = CsvRecords(run.out);
    ASSERT_EQ(records.size(), 257u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"index", "page", "line", "label", "name", "computed"}));
    EXPECT_EQ(records[4], (std::vector<std::string>{"3", "FORM 1040 PAGE 1", "7", "WAGES", "f1040_7", "false"}));
    EXPECT_EQ(records[40], (std::vector<std::string>{"39", "FORM 1040 PAGE 2", "38", "TAX", "f1040_38", "true"}));
    for (int index = 0; index < ReturnFileValueCount; ++index)
        EXPECT_EQ(records[static_cast<std::size_t>(index) + 1][4], LineIdentifier(index));
}

// Each row that cannot be read is named on standard error by its line and
// left out; the others are written, and the exit status tells.
TEST_F(CommandLineRun, CalcReportsEachRowItCannotRead) {
    const std::string cell1MiB(CsvReader::LongestRecord + 1, '1');
    struct Case {
        std::string name;
        std::string csv;
        std::vector<std::string> options;
        int status;
        std::string out;
        std::string err;
    };
    const std::string header = "f1040_37,f1040_38\r\n";
    const Case cases[] = {
        {.name = "id passed through, quoted as it must be; LF line ends; a missing cell is 0",
         .csv = "id,f1040_1_5,f1040_6a_e,f1040_7\nsmith,1,1,21000\n\"doe, \"\"jr\"\"\",2,2\n",
         .options = {"--lines", "f1040_37,f1040_38"},
         .status = 0,
         .out = "id,f1040_37,f1040_38\r\nsmith,15900,2389\r\n\"doe, \"\"jr\"\"\",0,0\r\n",
         .err = ""},
        {.name = "columns by index, in any order, empty cells 0",
         .csv = "3,2,1\r\n21000,1,1\r\n,,\r\n",
         .options = {"--lines", "38,f1040_38"},
         .status = 0,
         .out = header + "15900,2389\r\n0,0\r\n",
         .err = ""},
        {.name = "bad rows left out, the others written",
         .csv = "1,3\r\n1,12a\r\n1,21000\r\n1,2,3\r\n\"1\"x,5\r\n1,1e999\r\n1,21000\r\n" + cell1MiB + ",2\r\n",
         .options = {"--lines", "f1040_37,f1040_38"},
         .status = 1,
         .out = header + "17900,2689\r\n17900,2689\r\n",
         .err = "tax1989: CSV line 2: column f1040_7: \"12a\" is no number\n"
                "tax1989: CSV line 4: more cells than the header has columns\n"
                "tax1989: CSV line 5: text after the closing quote of a cell\n"
                "tax1989: CSV line 6: column f1040_7: \"1e999\" is too large\n"
                "tax1989: CSV line 8: a cell longer than 1 MiB\n"},
        {.name = "an unknown column: no row can be read",
         .csv = "f1040_7,wages\r\n1,2\r\n",
         .options = {},
         .status = 1,
         .out = "",
         .err = "tax1989: CSV line 1: unknown column \"wages\"\n"},
        {.name = "a line given twice",
         .csv = "3,f1040_7\r\n1,2\r\n",
         .options = {},
         .status = 1,
         .out = "",
         .err = "tax1989: CSV line 1: line f1040_7 given twice\n"},
        {.name = "a header and no rows",
         .csv = "id\r\n",
         .options = {"--lines", "3"},
         .status = 0,
         .out = "id,f1040_7\r\n",
         .err = ""},
        {.name = "nothing at all", .csv = "", .options = {}, .status = 0, .out = "", .err = ""},
        {.name = "a spreadsheet's byte-order mark before the header",
         .csv = "\xef\xbb\xbfid,f1040_1_5,f1040_6a_e,f1040_7\r\nsmith,1,1,21000\r\n",
         .options = {"--lines", "f1040_38"},
         .status = 0,
         .out = "id,f1040_38\r\nsmith,2389\r\n",
         .err = ""},
        {.name = "names in any case, in the header and in --lines",
         .csv = "ID,F1040_1_5,F1040_6A_E,F1040_7\r\nsmith,1,1,21000\r\n",
         .options = {"--lines", "F1040_37,f1040_38"},
         .status = 0,
         .out = "id,f1040_37,f1040_38\r\nsmith,15900,2389\r\n",
         .err = ""},
        {.name = "cells in messages escaped as every message escapes",
         .csv = "f1040_7,f1040_8a\r\n\"1\r2\",\r\n\x1b[31m\xff,\r\n",
         .options = {"--lines", "f1040_38"},
         .status = 1,
         .out = "f1040_38\r\n",
         .err = "tax1989: CSV line 2: column f1040_7: \"1\\r2\" is no number\n"
                "tax1989: CSV line 3: column f1040_7: \"\\x1b[31m\\xff\" is no number\n"},
        {.name = "an entry worked otherwise, named once for its row with the id, as show names it",
         .csv = "id,f1040_1_5,f1040_6a_e,f1040_7,f1040_66\r\n"
                "odd,7,25,21000,800\r\n"
                "plain,1,1,21000,\r\n"
                "\"a\x1b, b\",0,1,21000,\r\n",
         .options = {"--lines", "f1040_38"},
         .status = 0,
         .out = "id,f1040_38\r\nodd,0\r\nplain,2389\r\n\"a\x1b, b\",2074\r\n",
         .err = "tax1989: CSV line 2: id \"odd\": line 1-5 FILING STATUS: 7 is not 1 to 5; worked as 2\n"
                "tax1989: CSV line 4: id \"a\\x1b, b\": line 1-5 FILING STATUS: 0 is not 1 to 5; worked as 2\n"},
        {.name = "without an id, by its line alone",
         .csv = "f1040_1_5,f1040_6a_e,f1040_7\r\n1,2.5,21000\r\n",
         .options = {"--lines", "f1040_38"},
         .status = 0,
         .out = "f1040_38\r\n1939\r\n",
         .err = "tax1989: CSV line 2: line 6A-E EXEMPTIONS: 2.5 is not a whole number; worked as 2.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("in.csv", c.csv);
        std::vector<std::string> arguments{"calc", "in.csv"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome run = RunBinary(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }

    // Standard input, for "-" and for no CSV, with every computed line by default.
    WriteFile("in.csv", "f1040_1_5,f1040_6a_e,f1040_7\n1,1,21000\n");
    for (const std::string& operand : {std::string(" -"), std::string()}) {
        const std::string out = RunCommand(ShellQuote(TAX1989_BINARY) + " calc" + operand + " < in.csv");
        const std::vector<std::vector<std::string>> records = CsvRecords(out);
        ASSERT_EQ(records.size(), 2u);
        const LineCatalogue& catalogue = testing::LoadedProgram().tables.catalogue;
        std::vector<std::string> computed;
        for (int index = 0; index < ReturnFileValueCount; ++index)
            if (catalogue[index].computed) computed.emplace_back(LineIdentifier(index));
        EXPECT_EQ(records[0], computed);
        EXPECT_EQ(records[1].at(13), "2389");  // f1040_38
    }
    const Outcome missing = RunBinary({"calc", "NOSUCH.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tax1989: NOSUCH.csv: no such file\n");
    fs::create_directory("FOLDER");
    const Outcome folder = RunBinary({"calc", "FOLDER"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, "");
    EXPECT_EQ(folder.err, "tax1989: FOLDER: is a directory\n");
}

// taxsim on the real binary: the worked examples of 1989 through TAXSIM's
// columns, a refused row and the state's warning on standard error, and
// the explanation on standard error only.
TEST_F(CommandLineRun, TaxsimWorksTheExamplesOnTheRealBinary) {
    WriteFile("people.csv",
              "taxsimid,year,state,mstat,depx,age1,pwages,gssi,pensions,page,childcare,intrec,idtl\n"
              "1,1989,0,2,1,5,5000,0,0,0,0,0,2\n"
              "2,1989,0,2,1,5,15000,0,0,0,0,0,2\n"
              "3,1989,0,1,0,0,0,10000,24000,70,0,0,2\n"
              "4,1989,0,1,1,4,20000,0,0,0,3000,0,2\n"
              "5,1989,0,8,0,0,0,0,0,0,0,2000,2\n"
              "6,1989,7,1,0,0,40000,0,0,0,0,0,2\n"
              "7,2005,0,1,0,0,40000,0,0,0,0,0,2\n");
    const Outcome run = RunBinary({"taxsim", "people.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tax1989: state given: only the federal taxes are worked; siitax, srate and the state columns are 0\n"
              "tax1989: CSV line 8: year 2005: only 1989 is worked\n");
    const std::vector<std::vector<std::string>> records = CsvRecords(run.out);
    ASSERT_EQ(records.size(), 7u);
    const std::vector<std::string>& names = records[0];
    const auto cell = [&](std::size_t row, const std::string& name) {
        return records[row].at(static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin()));
    };
    EXPECT_EQ(cell(1, "v25"), "704.00");
    EXPECT_EQ(cell(1, "v18"), "0.00");
    EXPECT_EQ(cell(1, "fiitax"), "-704.00");
    EXPECT_EQ(cell(1, "fica"), "751.00");
    EXPECT_EQ(cell(2, "v25"), "432.00");
    EXPECT_EQ(cell(3, "v12"), "2000.00");
    EXPECT_EQ(cell(4, "v24"), "600.00");
    EXPECT_EQ(cell(5, "v13"), "500.00");
    EXPECT_EQ(cell(5, "v14"), "0.00");
    EXPECT_EQ(cell(5, "v18"), "1500.00");
    EXPECT_EQ(cell(6, "frate"), "28.00");
    EXPECT_EQ(cell(6, "fica"), "6008.00");
    EXPECT_EQ(cell(6, "tfica"), "3004.00");
    EXPECT_EQ(cell(6, "state"), "7");

    const Outcome explained = RunBinary({"taxsim", "people.csv", "--explain", "--json"});
    EXPECT_EQ(explained.out, run.out);
    EXPECT_NE(explained.err.find("{\"taxsimid\":1,\"columns\":[{\"column\":\"fiitax\",\"value\":-704.00,"),
              std::string::npos)
        << explained.err;
    // Every amount is at the cents already: --cents is taken and changes nothing.
    const Outcome cents = RunBinary({"taxsim", "people.csv", "--cents"});
    EXPECT_EQ(cents.status, run.status);
    EXPECT_EQ(cents.out, run.out);
    EXPECT_EQ(cents.err, run.err);
    const Outcome missing = RunBinary({"taxsim", "NOSUCH.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tax1989: NOSUCH.csv: no such file\n");
}

}  // namespace
}  // namespace tax1989
