// Load, save and zero through the main menu, on a temporary directory: files written, amounts kept, failures shown.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Assembly.h"
#include "files/FileDialog.h"
#include "files/FileReplacement.h"
#include "files/ReturnFile.h"
#include "files/ReturnFileActions.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "ui/MainMenu.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

std::string Lines(int count, const std::string& line = " 0 ") {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// Every name in the directory, hidden ones included.
std::set<std::string> Names(const fs::path& directory = ".") {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// " 123456 Bytes free" and blanks: the free space is the machine's own.
bool IsFreeSpaceLine(const std::string& row) {
    const std::size_t digitsEnd = row.find_first_not_of("0123456789", 1);
    const std::string_view rest = std::string_view(row).substr(digitsEnd == std::string::npos ? row.size() : digitsEnd);
    return row.size() > 1 && row[0] == ' ' && digitsEnd > 1 && rest.starts_with(" Bytes free") &&
           rest.find_first_not_of(' ', 11) == std::string_view::npos;
}

std::string Padded(std::string text) {
    text.resize(PageColumns, ' ');
    return text;
}

// The whole program's attachments on a scripted terminal, run one menu entry
// at a time in a fresh current directory.
struct FileProgram : testing::TestProgram {
    FileProgram() {
        chooseColours();
        AttachEverything(state);
        // After the entry's own steps: the amounts as the chosen action finds them.
        state.attachments.menuEntrySteps.push_back([this] { atEntry = state.values; });
        for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
            state.values[index] = static_cast<double>(index) + 0.25;
    }

    // One entry of the menu: the item's key, then one answer line for each text.
    void takeItem(char key, const std::vector<std::string>& answers) {
        terminal.press(OrdinaryKey(key));
        for (const std::string& answer : answers) terminal.answer(answer);
        MainMenu(state);
        EXPECT_TRUE(terminal.keys.empty()) << "keys left unread after item " << key;
    }
    void load(const std::string& name) { takeItem('L', {name}); }
    void save(const std::string& name) { takeItem('F', {name}); }

    const Page& screen() const { return state.console.page(state.console.activePage()); }

    void expectFailureScreen() const {
        EXPECT_EQ(CellsText(screen(), 15, 20, 24), "AN ERROR WAS ENCOUNTERED");
        EXPECT_EQ(CellsText(screen(), 17, 20, 30), "MOST LIKELY A BAD FILE NAME OR");
        EXPECT_EQ(CellsText(screen(), 19, 20, 35), "A DRIVE OR THE PRINTER WASN'T READY");
        EXPECT_EQ(CellsText(screen(), 23, 30, 23), "HIT ENTER TO CONTINUE? ");
    }
    void expectAmountsAsAtEntry() const {
        for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
            ASSERT_EQ(state.values[index], atEntry[index]) << "index " << index;
    }
    // The next entry of the menu draws it afresh; the script ends at its key.
    void expectMenuAgain() {
        EXPECT_THROW(MainMenu(state), ScriptEnded);
        EXPECT_EQ(CellsText(screen(), 6, 10, 11), "1 OF 2 1040");
    }

    testing::TemporaryDirectory directory;
    LineValues atEntry{};
};

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

TEST(ReturnFiles, SaveThenLoadGivesTheAmountsBack) {
    FileProgram program;
    program.state.values[Form1040::FilingStatusCode] = 2;
    program.state.values[Form1040::Line7] = 1.0 / 3;
    program.state.values[ScheduleC::Line1] = -1234567.891234567;
    program.state.values[OffPage::EndRow] = 1e20;
    program.save("SMITH");
    EXPECT_EQ(CellsText(program.screen(), 20, 20, 32), "SELECT A FILE ?????.TAX  ? SMITH");
    EXPECT_EQ(program.state.currentFileName, "SMITH.TAX");
    const std::string written = FileBytes("SMITH.TAX");
    EXPECT_EQ(written, ReturnFileText(program.atEntry));
    EXPECT_EQ(ModeOf("SMITH.TAX"), NewFileMode());
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});

    program.state.values.fill(0);
    program.state.currentFileName.clear();
    program.load("SMITH");
    EXPECT_EQ(program.state.currentFileName, "SMITH.TAX");
    const ReturnFileValues expected = ReadReturnFile(written).values;
    for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
        EXPECT_EQ(program.state.values[index], expected[index]) << "index " << index;
    EXPECT_EQ(program.state.values[Form1040::Line7], 0.3333333333333333);
}

TEST(ReturnFiles, AnswerIsCompletedWithTax) {
    struct Case {
        std::string answer;
        std::string currentFileName;
        fs::path written;
    };
    const Case cases[] = {
        {"SMITH", "SMITH.TAX", "SMITH.TAX"},
        {"SMITH.TAX", "SMITH.TAX", "SMITH.TAX"},
        {"  SMITH  ", "SMITH.TAX", "SMITH.TAX"},
        {"A:SMITH", "A:SMITH.TAX", "A:SMITH.TAX"},
        {"smith.tax", "smith.tax.TAX", "smith.tax.TAX"},
        {"JONES.TA", "JONES.TA.TAX", "JONES.TA.TAX"},
        {"DIR\\SMITH", "DIR\\SMITH.TAX", "DIR/SMITH.TAX"},
        {"DIR/SMITH", "DIR/SMITH.TAX", "DIR/SMITH.TAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        FileProgram program;
        fs::create_directory("DIR");
        program.save(c.answer);
        EXPECT_EQ(program.state.currentFileName, c.currentFileName);
        EXPECT_TRUE(fs::is_regular_file(c.written));
    }
}

// Names cross into the file system as typed, in UTF-8; the screen shows
// them in code page 437, "?" for a character it lacks.
TEST(ReturnFiles, NamesAreSavedInTheUtf8TheyWereTypedIn) {
    struct Case {
        std::string answer;
        std::string currentFileName;
        fs::path written;
        std::string shown;  // the answer on the screen
    };
    const Case cases[] = {
        {"M\u00fcller", "M\u00fcller.TAX", "M\u00fcller.TAX", "M\x81ller"},
        {"\u20acuro", "\u20acuro.TAX", "\u20acuro.TAX", "?uro"},
        {"\u00c4RGER.TAX", "\u00c4RGER.TAX", "\u00c4RGER.TAX", "\x8eRGER.TAX"},
        {"DIR\\\u00e9t\u00e9", "DIR\\\u00e9t\u00e9.TAX", "DIR/\u00e9t\u00e9.TAX", "DIR\\\x82t\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        FileProgram program;
        fs::create_directory("DIR");
        program.save(c.answer);
        EXPECT_EQ(program.state.currentFileName, c.currentFileName);
        EXPECT_EQ(FileBytes(c.written), ReturnFileText(program.atEntry));
        EXPECT_EQ(CellsText(program.screen(), 20, 47, static_cast<int>(c.shown.size())), c.shown);
    }
}

TEST(ReturnFiles, AUtf8NameOnDiskIsLoadedByTypingIt) {
    FileProgram program;
    WriteFile("M\u00dcLLER.TAX", Lines(256, " 7 "));
    program.load("M\u00dcLLER");
    EXPECT_EQ(program.state.currentFileName, "M\u00dcLLER.TAX");
    EXPECT_EQ(program.state.values[ScheduleA::Line26], 7);
}

TEST(ReturnFiles, SaveReplacesAnExistingFileAndKeepsItsMode) {
    FileProgram program;
    WriteFile("SMITH.TAX", "an older return\r\n");
    fs::permissions("SMITH.TAX", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    program.save("SMITH");  // no question before the old file goes
    EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(program.atEntry));
    EXPECT_EQ(ModeOf("SMITH.TAX"), static_cast<mode_t>(0640));
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
}

TEST(ReturnFiles, EmptyAnswerTouchesNothing) {
    for (const char item : {'L', 'F'}) {
        SCOPED_TRACE(std::string("item ") + item);
        FileProgram program;
        WriteFile("OLD.TAX", Lines(256, " 7 "));
        program.state.currentFileName = "OLD.TAX";
        program.takeItem(item, {""});
        EXPECT_EQ(program.state.currentFileName, "OLD.TAX");
        program.expectAmountsAsAtEntry();
        EXPECT_EQ(Names(), std::set<std::string>{"OLD.TAX"});
        EXPECT_EQ(FileBytes("OLD.TAX"), Lines(256, " 7 "));
    }
}

// A load takes all 256 amounts or none; the name stays that of the amounts.
TEST(ReturnFiles, FailedLoadKeepsAmountsAndName) {
    struct Case {
        const char* name;
        std::string answer;
        std::string bytes;  // written to answer + ".TAX" unless empty
        bool directory = false;
        void (*make)(const std::string& file) = nullptr;
    };
    std::string largeValue = Lines(256, " 1 ");
    largeValue.replace(Lines(100, " 1 ").size(), 3, " 1D+400 ");
    const Case cases[] = {
        {"255 lines", "SHORT", Lines(255, " 9 ")},
        {"cut by Ctrl-Z", "CUT", Lines(200, " 9 ") + "\x1a" + Lines(100, " 9 ")},
        {"a value too large", "LARGE", largeValue},
        {"a line longer than 1 MiB", "LONG", Lines(3, " 1 ") + std::string(LongestReturnFileLine + 1, '0') + Lines(253)},
        {"no such file", "MISSING", ""},
        {"a directory given as the name", "FOLDER", "", true},
        {"1 GiB of zero bytes, made sparse", "ZEROS", "", false,
         [](const std::string& file) {
             WriteFile(file, "");
             fs::resize_file(file, std::uintmax_t{1} << 30);
         }},
        {"a named pipe", "PIPE", "", false, [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to an endless device", "ENDLESS", "", false,
         [](const std::string& file) { fs::create_symlink("/dev/zero", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        if (!c.bytes.empty()) WriteFile(c.answer + ".TAX", c.bytes);
        if (c.directory) fs::create_directory(c.answer + ".TAX");
        if (c.make) c.make(c.answer + ".TAX");
        program.state.currentFileName = "BEFORE.TAX";
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            program.takeItem('L', {c.answer, ""});  // the name, then Enter on the failure screen
            program.expectFailureScreen();
            program.expectAmountsAsAtEntry();
            EXPECT_EQ(program.state.currentFileName, "BEFORE.TAX");
        }
        program.expectMenuAgain();
    }
}

TEST(ReturnFiles, FailedSaveLeavesTheDirectoryAsItWas) {
    struct Case {
        const char* name;
        std::string answer;
    };
    const Case cases[] = {
        {"a directory that does not exist", "NOWHERE\\SMITH"},
        {"a directory given as the name", "FOLDER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        fs::create_directory("FOLDER.TAX");
        WriteFile("FOLDER.TAX/INSIDE", "kept");
        program.state.currentFileName = "BEFORE.TAX";
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            program.takeItem('F', {c.answer, ""});
            program.expectFailureScreen();
            EXPECT_EQ(program.state.currentFileName, "BEFORE.TAX");
            EXPECT_EQ(Names(), std::set<std::string>{"FOLDER.TAX"});
            EXPECT_EQ(Names("FOLDER.TAX"), std::set<std::string>{"INSIDE"});
        }
        program.expectMenuAgain();
    }
}

// Only a regular file is replaced: a pipe, a device or a directory in the
// target's place, directly or through a link, stays as it is.
TEST(ReturnFiles, SaveOverWhatIsNoRegularFileFailsAndLeavesItAlone) {
    struct Case {
        const char* name;
        void (*make)();
        fs::file_type type;  // of SMITH.TAX itself, not following links
    };
    const Case cases[] = {
        {"a named pipe", [] { ASSERT_EQ(::mkfifo("SMITH.TAX", 0600), 0); }, fs::file_type::fifo},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "SMITH.TAX"); }, fs::file_type::symlink},
        {"a link to a named pipe",
         [] {
             ASSERT_EQ(::mkfifo(".spool", 0600), 0);
             fs::create_symlink(".spool", "SMITH.TAX");
         },
         fs::file_type::symlink},
        {"a link to a directory",
         [] {
             fs::create_directory(".folder");
             fs::create_symlink(".folder", "SMITH.TAX");
         },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        c.make();
        const std::set<std::string> before = Names();
        program.state.currentFileName = "BEFORE.TAX";
        program.takeItem('F', {"SMITH", ""});
        program.expectFailureScreen();
        EXPECT_EQ(fs::symlink_status("SMITH.TAX").type(), c.type);
        if (c.type == fs::file_type::symlink) {
            EXPECT_NE(fs::status("SMITH.TAX").type(), fs::file_type::regular);
        }
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(program.state.currentFileName, "BEFORE.TAX");
        program.expectMenuAgain();
    }
}

// A link to a regular file stays a link, and the file it points to takes the
// new return.
TEST(ReturnFiles, SaveThroughALinkReplacesTheFileItPointsTo) {
    FileProgram program;
    fs::create_directory("RETURNS");
    WriteFile("RETURNS/SMITH.TAX", "an older return\r\n");
    fs::permissions("RETURNS/SMITH.TAX", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("RETURNS/SMITH.TAX", "SMITH.TAX");
    program.save("SMITH");
    EXPECT_TRUE(fs::is_symlink("SMITH.TAX"));
    EXPECT_EQ(FileBytes("RETURNS/SMITH.TAX"), ReturnFileText(program.atEntry));
    EXPECT_EQ(ModeOf("RETURNS/SMITH.TAX"), static_cast<mode_t>(0600));
    EXPECT_EQ(Names("RETURNS"), std::set<std::string>{"SMITH.TAX"});
}

// A save replaces a file only where writing it in place could: a file this
// user may not write stays as it was (the superuser may write any file).
TEST(ReturnFiles, SaveLeavesAFileItMayNotWrite) {
    FileProgram program;
    const std::string old = Lines(256, " 42 ");
    WriteFile("SMITH.TAX", old);
    fs::permissions("SMITH.TAX", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    program.state.currentFileName = "BEFORE.TAX";
    if (::geteuid() == 0) {
        program.save("SMITH");
        EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(program.atEntry));
        return;
    }
    program.takeItem('F', {"SMITH", ""});
    program.expectFailureScreen();
    EXPECT_EQ(FileBytes("SMITH.TAX"), old);
    EXPECT_EQ(ModeOf("SMITH.TAX"), static_cast<mode_t>(0444));
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
    EXPECT_EQ(program.state.currentFileName, "BEFORE.TAX");
}

// A full disk, as a write that stops part-way: the old file stays whole and
// the new one is gone.
TEST(ReturnFiles, WriteFailingPartWayKeepsTheOldFile) {
    FileProgram program;
    const std::string old = Lines(256, " 42 ");
    WriteFile("SMITH.TAX", old);
    program.state.currentFileName = "OTHER.TAX";
    std::size_t offered = 0;
    const ByteWriter diskFull = [&](int descriptor, std::string_view bytes) {
        offered = bytes.size();
        WriteAllBytes(descriptor, bytes.substr(0, bytes.size() / 2));
        throw ActionFailure("no space left on the device");
    };
    program.terminal.answer("SMITH");
    EXPECT_THROW(SaveReturnFile(program.state, diskFull), ActionFailure);
    EXPECT_EQ(offered, ReturnFileText(program.state.values).size());
    EXPECT_EQ(FileBytes("SMITH.TAX"), old);
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
    EXPECT_EQ(program.state.currentFileName, "OTHER.TAX");
}

TEST(ReturnFiles, ZeroAllValuesKeepsTheAgeCount) {
    FileProgram program;
    program.state.values[OffPage::AgeCount] = 2;
    program.state.currentFileName = "SMITH.TAX";
    program.takeItem('Z', {"YES"});
    EXPECT_EQ(program.state.values[OffPage::AgeCount], 2);
    for (int index = OffPage::AgeCount + 1; index <= OffPage::EndRow; ++index)
        ASSERT_EQ(program.state.values[index], 0) << "index " << index;
    EXPECT_EQ(program.state.currentFileName, "SMITH.TAX");
}

// One key must not lose the whole return: the same rule as the leaving question.
TEST(ReturnFiles, ZeroingAsksFirstAndOnlyYesZeroes) {
    struct Case {
        std::string answer;
        bool zeroes;
    };
    const Case cases[] = {{"YES", true}, {" YES ", true}, {"yes", true}, {" Yes ", true},
                          {"Y", false},  {"", false},     {"NO", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        FileProgram program;
        program.takeItem('Z', {c.answer});
        const Page& screen = program.screen();
        EXPECT_EQ(RowText(screen, 12), Padded(std::string(39, ' ') + "YES, to zero the return? " + c.answer));
        // The fixture's return was never saved: the warning stands above the question.
        EXPECT_EQ(RowText(screen, 11), Padded(std::string(39, ' ') + "THE RETURN HAS CHANGES THAT ARE NOT SAVED"));
        for (int row : {1, 13, 25}) EXPECT_EQ(RowText(screen, row), Padded("")) << "row " << row;
        EXPECT_EQ(AttributeAt(screen, 1, 1), AttributeOf(ColourSet.ActionText));
        if (c.zeroes) {
            EXPECT_EQ(program.state.values[OffPage::AgeCount], program.atEntry[OffPage::AgeCount]);
            for (int index = OffPage::AgeCount + 1; index <= OffPage::EndRow; ++index)
                ASSERT_EQ(program.state.values[index], 0) << "index " << index;
        } else {
            program.expectAmountsAsAtEntry();
        }
        program.expectMenuAgain();
    }
}

TEST(DirectoryListing, EntriesFourToALine) {
    struct Entry {
        const char* name;
        bool directory = false;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> rows;  // rows 2 on, before the free space
    };
    const std::string a = "A       .TAX      ";
    const std::string b = "B       .TAX      ";
    const std::string c = "C       .TAX      ";
    const std::string d = "D       .TAX      ";
    const Case cases[] = {
        {"empty directory", {}, {}},
        {"hidden files only", {{".hidden"}, {".config", true}}, {}},
        {"one file", {{"A.TAX"}}, {a}},
        {"four entries leave an empty line", {{"D.TAX"}, {"C.TAX"}, {"B.TAX"}, {"A.TAX"}}, {a + b + c + d, ""}},
        {"five entries: directories, other files, .TAX files, each sorted; cut to fit, directories marked",
         {{"LONGERNAME.TEXT"}, {"SUB", true}, {"noext"}, {"A.TAX"}, {".hidden"}, {"archive.tar.gz"}},
         {"SUB         <DIR> LONGERNA.TEX      archive..gz       noext             ", a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FileProgram program;
        for (const Entry& entry : k.entries) {
            if (entry.directory)
                fs::create_directory(entry.name);
            else
                WriteFile(entry.name, "");
        }
        program.load("");
        const Page& screen = program.screen();
        EXPECT_EQ(RowText(screen, 1), Padded(fs::current_path().string()));
        int row = 2;
        for (const std::string& expected : k.rows) EXPECT_EQ(RowText(screen, row++), Padded(expected)) << "row " << row - 1;
        EXPECT_TRUE(IsFreeSpaceLine(RowText(screen, row))) << "row " << row << ": " << RowText(screen, row);
        EXPECT_EQ(RowText(screen, row + 1), Padded(""));
    }
}

// Each name by its characters: code page 437 where it has them, "?" for the
// rest and for every byte that is not UTF-8.
TEST(DirectoryListing, NamesShowInCodePage437) {
    struct Case {
        std::string onDisk;
        std::string shown;
    };
    const Case cases[] = {
        {"\u00c4rger.TAX", "\x8erger   .TAX      "},
        {"\u20ac\u00e9.TAX", "?\x82      .TAX      "},
        {"\xff\xc3Z.TAX", "??Z     .TAX      "},
        {"\xe2\x82.TAX", "??      .TAX      "},
        {"\x1b[2J.TAX", "?[2J    .TAX      "},
        {"\u6f22\u5b57", "??                "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FileProgram program;
        WriteFile(c.onDisk, "");
        program.load("");
        EXPECT_EQ(RowText(program.screen(), 2), Padded(c.shown));
    }
}

// Subdirectories, then other files, then the return files, each sorted by
// name: after a long listing has scrolled the ".TAX" files stand nearest
// to the question.
TEST(DirectoryListing, ReturnFilesComeLastSoTheyStayInSight) {
    FileProgram program;
    std::vector<std::string> directories, others, returns;
    for (int number = 0; number < 200; ++number) {
        const std::string digits = std::to_string(1000 + number).substr(1);
        // Names that a plain sort by name would mix: return files first.
        if (number % 10 == 0) {
            fs::create_directory("Z" + digits);
            directories.push_back(ListingEntry("Z" + digits, true));
        } else if (number % 5 == 0) {
            WriteFile("A" + digits + ".TAX", "");
            returns.push_back(ListingEntry("A" + digits + ".TAX", false));
        } else {
            const std::string name = "M" + digits + (number % 2 ? ".DAT" : ".tax");
            WriteFile(name, "");
            others.push_back(ListingEntry(name, false));
        }
    }
    std::vector<std::string> lines;  // four entries each
    std::string line;
    for (const auto* group : {&directories, &others, &returns})
        for (const std::string& entry : *group) {
            line += entry;
            if (line.size() == 4 * 18) lines.push_back(std::exchange(line, ""));
        }
    ASSERT_EQ(lines.size(), 50u);

    program.load("");
    const Page& screen = program.screen();
    // The path, 50 lines of entries, the empty line, the free space and the
    // cursor's line: rows 1 to 21 show lines 30 to 50.
    for (int row = 1; row <= 21; ++row) {
        const std::string expected = Padded(lines[static_cast<std::size_t>(row + 28)]);
        const std::string shown = RowText(screen, row);
        if (row == 20) {  // the question stands over columns 20 to 46
            EXPECT_EQ(shown.substr(0, 19), expected.substr(0, 19));
            EXPECT_EQ(shown.substr(46), expected.substr(46));
        } else {
            EXPECT_EQ(shown, expected) << "row " << row;
        }
    }
    EXPECT_EQ(RowText(screen, 17), Padded(returns[0] + returns[1] + returns[2] + returns[3]))
        << "the first return files, below all others";
    EXPECT_TRUE(IsFreeSpaceLine(RowText(screen, 23))) << RowText(screen, 23);
}

TEST(DirectoryListing, LongListingScrolls) {
    FileProgram program;
    for (int number = 0; number < 100; ++number) {
        const std::string digits = std::to_string(1000 + number).substr(1);
        WriteFile("F" + digits + ".TAX", "");
    }
    program.load("");
    const Page& screen = program.screen();
    // The path, 25 full lines of entries, the empty line, the free space and
    // the cursor's line make 29: the first five are gone.
    EXPECT_EQ(RowText(screen, 1).substr(0, 36), "F016    .TAX      F017    .TAX      ");
    EXPECT_EQ(RowText(screen, 21), Padded("F096    .TAX      F097    .TAX      F098    .TAX      F099    .TAX      "));
    EXPECT_EQ(RowText(screen, 22), Padded(""));
    EXPECT_TRUE(IsFreeSpaceLine(RowText(screen, 23))) << RowText(screen, 23);
    // The question stands at row 20, column 20 over what the listing left there.
    EXPECT_EQ(RowText(screen, 20), Padded("F092    .TAX      FSELECT A FILE ?????.TAX  ? AX      F095    .TAX      "));
}

TEST(DirectoryListing, FailingListingGoesToTheFailureScreen) {
    FileProgram program;
    fs::create_directory("GONE");
    fs::current_path("GONE");
    fs::remove("../GONE");
    program.takeItem('L', {""});  // only Enter on the failure screen: no name is asked
    program.expectFailureScreen();
}

}  // namespace
}  // namespace tax1989
