// Load, save and zero through the main menu, on a temporary directory: files written, amounts kept, failures shown.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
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
#include "files/ListingLayout.h"
#include "system/WriteFully.h"
#include "system/FileReplacement.h"
#include "files/ReturnFile.h"
#include "files/ReturnFileActions.h"
#include "model/LineNames.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "ui/MainMenu.h"
#include "support/ScriptedTerminal.h"

namespace tax1989 {
namespace {

using testing::FileBytes;
using testing::WriteFile;

namespace fs = std::filesystem;
using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

// Builds the text of a return file, one amount to a line, each ended by CR LF. Lines(256, " 7 ")
// is a whole file in which each amount is 7; a smaller count makes a file that is too short.
std::string Lines(int count, const std::string& line = " 0 ") {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// Every name in the directory, hidden ones included.
std::set<std::string> Names(const fs::path& directory = ".") {
    std::set<std::string> names;
    // Takes bare names and does not go into subdirectories. Comparing the whole set with the
    // expected one also catches a temporary file left behind.
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// " 123456 Bytes free" and blanks: the free space is the machine's own.
bool IsFreeSpaceLine(const std::string& row) {
    // The search starts at 1 to skip the leading blank. In " 123456 Bytes free" the digits end at
    // 7; a result of 1 would mean that there are no digits, which the return below refuses.
    const std::size_t digitsEnd = row.find_first_not_of("0123456789", 1);
    // When nothing follows the digits, the row's size stands in for npos, so rest is empty and the
    // match fails instead of substr throwing. The 11 used below is the length of " Bytes free",
    // after which only blanks may come.
    const std::string_view rest = std::string_view(row).substr(digitsEnd == std::string::npos ? row.size() : digitsEnd);
    return row.size() > 1 && row[0] == ' ' && digitsEnd > 1 && rest.starts_with(" Bytes free") &&
           rest.find_first_not_of(' ', 11) == std::string_view::npos;
}

// Brings an expected text to the width of a whole row, so that a comparison with RowText also
// proves the rest of the row blank. The resize cuts too: a text longer than PageColumns loses its
// end.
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
        state.attachments.menuEntrySteps.push_back([this] { atEntry = state.taxReturn.values; });
        // Each amount starts out different, 3.25 at index 3 for example, so an amount that lands
        // at the wrong index shows up. The quarter is exact in binary, so it adds no rounding.
        for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
            state.taxReturn.values[index] = static_cast<double>(index) + 0.25;
    }

    // One entry of the menu: the item's key, then one answer line for each text.
    void takeItem(char key, const std::vector<std::string>& answers) {
        // All keys are queued before the menu runs, since MainMenu reads them within the one call
        // below. With too few, ScriptEnded leaves this method; with too many, the check at the end
        // reports them.
        terminal.press(OrdinaryKey(key));
        for (const std::string& answer : answers) terminal.answer(answer);
        MainMenu(state);
        EXPECT_TRUE(terminal.keys.empty()) << "keys left unread after item " << key;
    }
    // One answer is enough only when the action succeeds. A failing one also waits for Enter on
    // its failure screen, so those tests call takeItem with a second, empty answer.
    void load(const std::string& name) { takeItem('L', {name}); }
    void save(const std::string& name) { takeItem('F', {name}); }

    const Page& screen() const { return state.screen.console.page(state.screen.console.activePage()); }

    // The texts are still on the page after their Enter has been read, because the menu is drawn
    // again only by the next call of MainMenu. Call this before expectMenuAgain, which draws over
    // them.
    void expectFailureScreen() const {
        EXPECT_EQ(CellsText(screen(), 15, 20, 24), "AN ERROR WAS ENCOUNTERED");
        EXPECT_EQ(CellsText(screen(), 17, 20, 30), "MOST LIKELY A BAD FILE NAME OR");
        EXPECT_EQ(CellsText(screen(), 19, 20, 35), "A DRIVE OR THE PRINTER WASN'T READY");
        EXPECT_EQ(CellsText(screen(), 23, 30, 23), "HIT ENTER TO CONTINUE? ");
    }
    // Compares exactly, with no tolerance, and stops at the first index that differs. The base is
    // atEntry and not the constructor's amounts, because the entry's own steps run before the
    // action and may change some.
    void expectAmountsAsAtEntry() const {
        for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
            ASSERT_EQ(state.taxReturn.values[index], atEntry[index]) << "index " << index;
    }
    // The next entry of the menu draws it afresh; the script ends at its key.
    void expectMenuAgain() {
        // Needs an empty key queue: with a key left over, the menu would act on it instead of
        // ending the script.
        EXPECT_THROW(MainMenu(state), ScriptEnded);
        EXPECT_EQ(CellsText(screen(), 6, 10, 11), "1 OF 2 1040");
    }

    // Files are named relative to the current directory, so a test must construct its FileProgram
    // before it writes any.
    testing::TemporaryDirectory directory;
    // Filled anew at each menu entry and all zero before the first. A test that calls an action
    // without the menu has to compare with the state's amounts instead.
    LineValues atEntry{};
};

// stat follows links, so for a link this is the mode of its target. The mask drops the file type
// and keeps the permission and special bits: 0100640 gives 0640.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t NewFileMode() {
    // umask reports the old mask only while setting a new one, so it is set to 0 and put back at
    // once; a file created in between would get the wrong mode. With a mask of 022 the result is
    // 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

TEST(ReturnFiles, SaveThenLoadGivesTheAmountsBack) {
    FileProgram program;
    program.state.taxReturn.values[Form1040::FilingStatusCode] = 2;
    // A fraction with no end in binary, a negative amount with many digits and a very large one:
    // the kinds of number that suffer first when the text keeps too few digits.
    program.state.taxReturn.values[Form1040::Line7] = 1.0 / 3;
    program.state.taxReturn.values[ScheduleC::Line1] = -1234567.891234567;
    program.state.taxReturn.values[OffPage::EndRow] = 1e20;
    program.save("SMITH");
    EXPECT_EQ(CellsText(program.screen(), 20, 20, 32), "SELECT A FILE ?????.TAX  ? SMITH");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
    const std::string written = FileBytes("SMITH.TAX");
    // Compared with atEntry, because the menu entry may have changed amounts after the test set
    // them and before the save wrote them.
    EXPECT_EQ(written, ReturnFileText(program.atEntry));
    EXPECT_EQ(ModeOf("SMITH.TAX"), NewFileMode());
    // The return is the only file: whatever the save used on the way is gone.
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});

    // Amounts and name are both wiped, so that what is found after the load can only have come
    // from it.
    program.state.taxReturn.values.fill(0);
    program.state.taxReturn.currentFileName.clear();
    program.load("SMITH");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
    // The expected amounts are read from the saved bytes, so this loop holds the menu's load to
    // what ReadReturnFile makes of them. The check after it ties one amount to a fixed number:
    // 0.3333333333333333 is the same double as 1.0 / 3.
    const ReturnFileValues expected = ReadReturnFile(written).values;
    for (std::size_t index = 0; index < ReturnFileValueCount; ++index)
        EXPECT_EQ(program.state.taxReturn.values[index], expected[index]) << "index " << index;
    EXPECT_EQ(program.state.taxReturn.values[Form1040::Line7], 0.3333333333333333);
}

TEST(ReturnFiles, AnswerIsCompletedWithTax) {
    struct Case {
        std::string answer;
        std::string currentFileName;
        // The path on disk. It differs from currentFileName where a backslash was typed: the name
        // keeps it, while the file goes into the directory before it.
        fs::path written;
    };
    // Blanks around the answer are dropped, and an ending of .TAX in any case counts as present.
    // JONES.TA ends otherwise and gets the whole ending added. The "A:" is kept as part of the
    // file's name.
    const Case cases[] = {
        {"SMITH", "SMITH.TAX", "SMITH.TAX"},
        {"SMITH.TAX", "SMITH.TAX", "SMITH.TAX"},
        {"  SMITH  ", "SMITH.TAX", "SMITH.TAX"},
        {"A:SMITH", "A:SMITH.TAX", "A:SMITH.TAX"},
        {"smith.tax", "smith.tax", "smith.tax"},
        {"Smith.Tax", "Smith.Tax", "Smith.Tax"},
        {"JONES.TA", "JONES.TA.TAX", "JONES.TA.TAX"},
        {"DIR\\SMITH", "DIR\\SMITH.TAX", "DIR/SMITH.TAX"},
        {"DIR/SMITH", "DIR/SMITH.TAX", "DIR/SMITH.TAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        FileProgram program;
        // Saving does not create directories, so the one in the last two cases has to be there
        // first.
        fs::create_directory("DIR");
        program.save(c.answer);
        EXPECT_EQ(program.state.taxReturn.currentFileName, c.currentFileName);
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
        EXPECT_EQ(program.state.taxReturn.currentFileName, c.currentFileName);
        EXPECT_EQ(FileBytes(c.written), ReturnFileText(program.atEntry));
        // The question starts in column 20 and has 27 characters, so the answer starts in column
        // 47. The length is that of the shown text, one byte to a cell: the euro sign is three
        // bytes in the file's name but a single "?" here.
        EXPECT_EQ(CellsText(program.screen(), 20, 47, static_cast<int>(c.shown.size())), c.shown);
    }
}

TEST(ReturnFiles, AUtf8NameOnDiskIsLoadedByTypingIt) {
    FileProgram program;
    WriteFile("M\u00dcLLER.TAX", Lines(256, " 7 "));
    program.load("M\u00dcLLER");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "M\u00dcLLER.TAX");
    // One amount stands for all of them. The fixture starts each at its index plus 0.25, never a
    // whole number, so 7 points to the file.
    EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
}

// A name typed in another case than the file's finds the file, and the file
// keeps its own name.
TEST(ReturnFiles, NamesInAnyCaseFindTheFileThatIsThere) {
    {
        FileProgram program;
        WriteFile("smith.tax", Lines(256, " 7 "));
        program.load("SMITH");
        EXPECT_EQ(program.state.taxReturn.currentFileName, "smith.tax");
        EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
        // The answer matches neither the file's case nor the one used for loading, yet the save
        // writes to smith.tax and makes no second file.
        program.save("Smith");
        EXPECT_EQ(program.state.taxReturn.currentFileName, "smith.tax");
        EXPECT_EQ(Names(), std::set<std::string>{"smith.tax"});
        EXPECT_EQ(FileBytes("smith.tax"), ReturnFileText(program.atEntry));
    }
    {
        // Two files now fit the answer apart from case and neither fits it exactly, so the load
        // has no single file to take and fails.
        FileProgram program;
        WriteFile("smith.tax", Lines(256, " 7 "));
        WriteFile("Smith.Tax", Lines(256, " 8 "));
        program.takeItem('L', {"SMITH", ""});  // the name, then Enter on the failure screen
        program.expectFailureScreen();
        program.expectAmountsAsAtEntry();
        // Saving under the same name is not ambiguous: it makes a third file with exactly the name
        // typed and leaves the other two as they are.
        program.save("SMITH");
        EXPECT_EQ(Names(), (std::set<std::string>{"SMITH.TAX", "Smith.Tax", "smith.tax"}));
        EXPECT_EQ(FileBytes("smith.tax"), Lines(256, " 7 "));
    }
}

// A load takes a file by the very name typed before it adds ".TAX"; a save
// always adds it, so it can never write a return over such a file.
TEST(ReturnFiles, ALoadTakesAFileByItsOwnNameFirstASaveNever) {
    FileProgram program;
    WriteFile("note1.txt", Lines(256, " 7 "));
    WriteFile("note1.txt.TAX", Lines(256, " 8 "));
    program.load("note1.txt");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "note1.txt");
    EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
    program.takeItem('F', {"note1.txt", "YES"});  // the name, then yes to replacing note1.txt.TAX
    EXPECT_EQ(program.state.taxReturn.currentFileName, "note1.txt.TAX");
    EXPECT_EQ(FileBytes("note1.txt"), Lines(256, " 7 "));
    EXPECT_EQ(FileBytes("note1.txt.TAX"), ReturnFileText(program.atEntry));

    // A directory of the name is no file to load: the name gets ".TAX".
    fs::create_directory("JONES");
    WriteFile("jones.tax", Lines(256, " 9 "));
    program.load("JONES");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "jones.tax");
    EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 9);
}

TEST(ReturnFiles, SaveReplacesAnExistingFileAndKeepsItsMode) {
    FileProgram program;
    WriteFile("SMITH.TAX", "an older return\r\n");
    fs::permissions("SMITH.TAX", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    program.takeItem('F', {"SMITH", "yes"});  // another return: it goes once the user says yes
    EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(program.atEntry));
    EXPECT_EQ(ModeOf("SMITH.TAX"), static_cast<mode_t>(0640));
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
}

TEST(ReturnFiles, EmptyAnswerTouchesNothing) {
    for (const char item : {'L', 'F'}) {
        SCOPED_TRACE(std::string("item ") + item);
        FileProgram program;
        WriteFile("OLD.TAX", Lines(256, " 7 "));
        // A current name and a file that fits it are both present, so an empty answer that fell
        // back on them would show: a load would turn the amounts to 7, a save would change the
        // bytes of OLD.TAX.
        program.state.taxReturn.currentFileName = "OLD.TAX";
        program.takeItem(item, {""});
        EXPECT_EQ(program.state.taxReturn.currentFileName, "OLD.TAX");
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
        // Makes what cannot be given as bytes. It is a plain function pointer, so the lambdas in
        // the table may not capture anything and get the file's name as an argument.
        void (*make)(const std::string& file) = nullptr;
    };
    std::string largeValue = Lines(256, " 1 ");
    // Each line is 5 bytes with its CR LF, so the replacement starts at byte 500, the 101st line,
    // and swaps its 3 characters while the line end stays. 1D+400 is beyond the range of a double,
    // which ends near 1.8E+308.
    largeValue.replace(Lines(100, " 1 ").size(), 3, " 1D+400 ");
    // Each file breaks one rule. CUT has 300 lines, but only the 200 before Ctrl-Z count. In LONG
    // the zeros have no line end and join the first of the 253 lines after them, so the count is a
    // correct 256 and only the length is wrong. PIPE has no writer, so an ordinary blocking open
    // would wait forever, and ENDLESS never reaches an end of file.
    const Case cases[] = {
        {"255 lines", "SHORT", Lines(255, " 9 ")},
        {"cut by Ctrl-Z", "CUT", Lines(200, " 9 ") + "\x1a" + Lines(100, " 9 ")},
        {"a value too large", "LARGE", largeValue},
        {"a line longer than 1 MiB", "LONG",
         Lines(3, " 1 ") + std::string(LongestReturnFileLine + 1, '0') + Lines(253)},
        {"no such file", "MISSING", ""},
        {"a directory given as the name", "FOLDER", "", true},
        {"1 GiB of zero bytes, made sparse", "ZEROS", "", false,
         [](const std::string& file) {
             WriteFile(file, "");
             // Growing the file this way writes no data, so the case costs hardly any disk space.
             // There is no line end in it, so a reader without a limit on line length would take
             // the whole GiB into memory.
             fs::resize_file(file, std::uintmax_t{1} << 30);
         }},
        {"a named pipe", "PIPE", "", false,
         [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to an endless device", "ENDLESS", "", false,
         [](const std::string& file) { fs::create_symlink("/dev/zero", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        if (!c.bytes.empty()) WriteFile(c.answer + ".TAX", c.bytes);
        if (c.directory) fs::create_directory(c.answer + ".TAX");
        if (c.make) c.make(c.answer + ".TAX");
        program.state.taxReturn.currentFileName = "BEFORE.TAX";
        // The second attempt starts from what the first left, so a failure that changed amounts or
        // name, or stayed open on the file, has another chance to show.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            program.takeItem('L', {c.answer, ""});  // the name, then Enter on the failure screen
            program.expectFailureScreen();
            program.expectAmountsAsAtEntry();
            EXPECT_EQ(program.state.taxReturn.currentFileName, "BEFORE.TAX");
        }
        program.expectMenuAgain();
    }
}

TEST(ReturnFiles, FailedSaveLeavesTheDirectoryAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // something standing there is replaced only after a yes
    };
    const Case cases[] = {
        {"a directory that does not exist", {"NOWHERE\\SMITH"}},
        {"a directory given as the name", {"FOLDER", "YES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        fs::create_directory("FOLDER.TAX");
        WriteFile("FOLDER.TAX/INSIDE", "kept");
        program.state.taxReturn.currentFileName = "BEFORE.TAX";
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            std::vector<std::string> answers = c.answers;
            answers.emplace_back("");  // Enter on the failure screen
            program.takeItem('F', answers);
            program.expectFailureScreen();
            EXPECT_EQ(program.state.taxReturn.currentFileName, "BEFORE.TAX");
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
        program.state.taxReturn.currentFileName = "BEFORE.TAX";
        program.takeItem('F', {"SMITH", "yes", ""});
        program.expectFailureScreen();
        EXPECT_EQ(fs::symlink_status("SMITH.TAX").type(), c.type);
        if (c.type == fs::file_type::symlink) {
            EXPECT_NE(fs::status("SMITH.TAX").type(), fs::file_type::regular);
        }
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(program.state.taxReturn.currentFileName, "BEFORE.TAX");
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
    program.takeItem('F', {"SMITH", "yes"});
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
    program.state.taxReturn.currentFileName = "BEFORE.TAX";
    if (::geteuid() == 0) {
        program.takeItem('F', {"SMITH", "yes"});
        EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(program.atEntry));
        return;
    }
    program.takeItem('F', {"SMITH", "yes", ""});
    program.expectFailureScreen();
    EXPECT_EQ(FileBytes("SMITH.TAX"), old);
    EXPECT_EQ(ModeOf("SMITH.TAX"), static_cast<mode_t>(0444));
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
    EXPECT_EQ(program.state.taxReturn.currentFileName, "BEFORE.TAX");
}

// A full disk, as a write that stops part-way: the old file stays whole and
// the new one is gone.
TEST(ReturnFiles, WriteFailingPartWayKeepsTheOldFile) {
    FileProgram program;
    const std::string old = Lines(256, " 42 ");
    WriteFile("SMITH.TAX", old);
    program.state.taxReturn.currentFileName = "OTHER.TAX";
    std::size_t offered = 0;
    const ByteWriter diskFull = [&](int descriptor, std::string_view bytes) {
        offered = bytes.size();
        WriteAllBytes(descriptor, bytes.substr(0, bytes.size() / 2));
        throw ActionFailure("no space left on the device");
    };
    program.terminal.answer("SMITH");
    program.terminal.answer("yes");
    EXPECT_THROW(SaveReturnFile(program.state.screen, program.state.taxReturn, diskFull), ActionFailure);
    EXPECT_EQ(offered, ReturnFileText(program.state.taxReturn.values).size());
    EXPECT_EQ(FileBytes("SMITH.TAX"), old);
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
    EXPECT_EQ(program.state.taxReturn.currentFileName, "OTHER.TAX");
}

TEST(ReturnFiles, ZeroAllValuesKeepsTheAgeCount) {
    FileProgram program;
    program.state.taxReturn.values[OffPage::AgeCount] = 2;
    program.state.taxReturn.currentFileName = "SMITH.TAX";
    program.takeItem('Z', {"YES"});
    EXPECT_EQ(program.state.taxReturn.values[OffPage::AgeCount], 2);
    // The zeroed amounts are the indexes from just above AgeCount up to and including EndRow;
    // AgeCount itself is checked before the loop.
    for (int index = OffPage::AgeCount + 1; index <= OffPage::EndRow; ++index)
        ASSERT_EQ(program.state.taxReturn.values[index], 0) << "index " << index;
    // Zeroing changes the amounts only, and the return keeps its file name.
    EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
}

// One key must not lose the whole return: the same rule as the leaving question.
TEST(ReturnFiles, ZeroingAsksFirstAndOnlyYesZeroes) {
    struct Case {
        std::string answer;
        bool zeroes;
    };
    // Blanks and case do not matter, but the word must be whole: "Y" and an empty answer, what a
    // hasty Enter gives, leave the return alone.
    const Case cases[] = {{"YES", true}, {" YES ", true}, {"yes", true}, {" Yes ", true},
                          {"Y", false},  {"", false},     {"NO", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("answer '" + c.answer + "'");
        FileProgram program;
        program.takeItem('Z', {c.answer});
        const Page& screen = program.screen();
        // The 39 blanks put the question in column 40. The answer is shown as typed, blanks and
        // case included, even where these are ignored in judging it.
        EXPECT_EQ(RowText(screen, 12), Padded(std::string(39, ' ') + "YES, to zero the return? " + c.answer));
        // The fixture's return was never saved: the warning stands above the question.
        EXPECT_EQ(RowText(screen, 11), Padded(std::string(39, ' ') + "THE RETURN HAS CHANGES THAT ARE NOT SAVED"));
        // The top row, the row below the question and the bottom row are blank, which shows that
        // the menu was cleared away before the question was asked.
        for (int row : {1, 13, 25}) EXPECT_EQ(RowText(screen, row), Padded("")) << "row " << row;
        EXPECT_EQ(AttributeAt(screen, 1, 1), AttributeOf(ColourSet.ActionText));
        if (c.zeroes) {
            // Compared with the amount at entry, since this test sets no age count of its own.
            EXPECT_EQ(program.state.taxReturn.values[OffPage::AgeCount], program.atEntry[OffPage::AgeCount]);
            for (int index = OffPage::AgeCount + 1; index <= OffPage::EndRow; ++index)
                ASSERT_EQ(program.state.taxReturn.values[index], 0) << "index " << index;
        } else {
            program.expectAmountsAsAtEntry();
        }
        program.expectMenuAgain();
    }
}

TEST(DirectoryListing, WholeNamesInColumnsOfOneWidth) {
    struct Entry {
        const char* name;
        bool directory = false;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> rows;  // rows 2 on, before the free space
    };
    // In the last case the hidden file is left out and six names remain. The longest has 15
    // characters, so with two blanks a column is 17 wide, and the names run down two rows at a
    // time. Within a group capitals come before small letters, which puts LONGERNAME.TEXT ahead of
    // archive.tar.gz.
    const Case cases[] = {
        {"empty directory", {}, {}},
        {"hidden files only", {{".hidden"}, {".config", true}}, {}},
        {"one file", {{"A.TAX"}}, {"A.TAX"}},
        {"four names on one row", {{"D.TAX"}, {"C.TAX"}, {"B.TAX"}, {"A.TAX"}}, {"A.TAX  B.TAX  C.TAX  D.TAX"}},
        {"returns in any case, other files, directories, each sorted, down the columns",
         {{"LONGERNAME.TEXT"}, {"SUB", true}, {"noext"}, {"A.TAX"}, {".hidden"}, {"archive.tar.gz"}, {"b.tax"}},
         {"A.TAX            LONGERNAME.TEXT  noext", "b.tax            archive.tar.gz   SUB <DIR>"}},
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
        // An empty answer loads nothing and leaves the listing on the page to be read.
        program.load("");
        const Page& screen = program.screen();
        EXPECT_EQ(RowText(screen, 1), Padded(fs::current_path().string()));
        int row = 2;
        for (const std::string& expected : k.rows)
            EXPECT_EQ(RowText(screen, row++), Padded(expected)) << "row " << row - 1;
        // The free space follows directly on the last name, so its row moves with the listing: row
        // 2 when there are no names, row 3 after a single row of them.
        EXPECT_TRUE(IsFreeSpaceLine(RowText(screen, row))) << "row " << row << ": " << RowText(screen, row);
        EXPECT_EQ(RowText(screen, row + 1), Padded(""));
        // The question stays on row 20 however short the listing is; the 19 blanks put it in
        // column 20.
        EXPECT_EQ(RowText(screen, 20), Padded("                   SELECT A FILE ?????.TAX  ? "));
    }
}

// Each name by its characters: code page 437 where it has them, "?" for the
// rest and for every byte that is not UTF-8.
TEST(DirectoryListing, NamesShowInCodePage437) {
    struct Case {
        std::string onDisk;
        std::string shown;
    };
    // In "\xff\xc3Z" the first byte is never valid and the second wants a continuation byte that Z
    // is not, so each becomes "?" and Z stays. "\xe2\x82" is a three-byte character cut short and
    // gives two. The two characters of the last name take three bytes each but show as one "?"
    // apiece. The escape byte also becomes "?", so "[2J" is plain text.
    const Case cases[] = {
        {"\u00c4rger.TAX", "\x8erger.TAX"}, {"\u20ac\u00e9.TAX", "?\x82.TAX"}, {"\xff\xc3Z.TAX", "??Z.TAX"},
        {"\xe2\x82.TAX", "??.TAX"},         {"\x1b[2J.TAX", "?[2J.TAX"},       {"\u6f22\u5b57", "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        FileProgram program;
        WriteFile(c.onDisk, "");
        program.load("");
        EXPECT_EQ(RowText(program.screen(), 2), Padded(c.shown));
    }
}

// 200 names of mixed lengths and cases: a page of 16 rows with the returns
// first, the line of how many more, the free space, and the question on row
// 20, column 20, with nothing scrolled.
struct ManyNames {
    // Writes into the current directory, so it must be constructed after the FileProgram. The
    // numbers split into 20 directories, 20 short returns, 80 long returns and 80 other files.
    ManyNames() {
        for (int number = 0; number < 200; ++number) {
            // Adding 1000 and dropping the first digit keeps the leading zeros: 7 becomes 1007 and
            // then "007". With equal lengths, order by text is order by number.
            const std::string digits = std::to_string(1000 + number).substr(1);
            // Names that a plain sort by name would mix: return files first.
            if (number % 10 == 0) {
                fs::create_directory("Z" + digits);
                directories.push_back("Z" + digits + " <DIR>");
            } else if (number % 5 == 0) {
                returns.push_back("A" + digits + ".TAX");
            } else if (number % 2 == 0) {
                returns.push_back("Schneider-Maximilian-" + digits + ".tax");
            } else {
                others.push_back("M" + digits + ".DAT");
            }
        }
        for (const std::string& name : returns) WriteFile(name, Lines(256, " 7 "));
        for (const std::string& name : others) WriteFile(name, "");
        // Only the returns need sorting, because their two kinds of name were added in turn. The
        // other two lists were filled in rising order already.
        std::sort(returns.begin(), returns.end());
        shown = returns;
        shown.insert(shown.end(), others.begin(), others.end());
        shown.insert(shown.end(), directories.begin(), directories.end());
    }
    // shown is the whole expected listing in order: returns at 0 to 99, other files at 100 to 179,
    // directories at 180 to 199. Directories are held with the " <DIR>" that the listing adds, so
    // these entries are not names on disk.
    std::vector<std::string> directories, others, returns, shown;
};

TEST(DirectoryListing, ReturnsComeFirstAPageAtATimeUnderTheQuestion) {
    FileProgram program;
    const ManyNames names;
    program.load("");
    const Page& screen = program.screen();
    // The longest names have 28 characters: two columns of 30, 32 names to a
    // page, 7 pages; the 20 "A" returns, then the first 12 of the others.
    const auto twoColumns = [](std::string left, const std::string& right) {
        left.resize(30, ' ');
        return Padded(left + right);
    };
    EXPECT_EQ(RowText(screen, 1), Padded(fs::current_path().string()));
    EXPECT_EQ(RowText(screen, 2), twoColumns("A005.TAX", "A165.TAX"));
    EXPECT_EQ(RowText(screen, 5), twoColumns("A035.TAX", "A195.TAX"));
    EXPECT_EQ(RowText(screen, 6), twoColumns("A045.TAX", "Schneider-Maximilian-002.tax"));
    EXPECT_EQ(RowText(screen, 17), twoColumns("A155.TAX", "Schneider-Maximilian-028.tax"));
    EXPECT_EQ(RowText(screen, 18), Padded("168 MORE - PgDn"));
    // The return in memory was never saved: the warning stands at the right
    // of the free space, above the question.
    EXPECT_TRUE(IsFreeSpaceLine(Padded(RowText(screen, 19).substr(0, 39)))) << RowText(screen, 19);
    EXPECT_EQ(CellsText(screen, 19, 40, 41), "THE RETURN HAS CHANGES THAT ARE NOT SAVED");
    EXPECT_EQ(RowText(screen, 20), Padded("                   SELECT A FILE ?????.TAX  ? "));
    EXPECT_EQ(names.shown[31], "Schneider-Maximilian-028.tax");
    EXPECT_EQ(names.shown[100], "M001.DAT") << "the other files after the returns";
    EXPECT_EQ(names.shown[180], "Z000 <DIR>") << "the directories last";
}

// A name the answer line refuses (a comma in it) is asked again in the same
// place, "Redo from start" below it: the listing never scrolls away.
TEST(DirectoryListing, ARefusedNameIsAskedAgainInItsPlace) {
    FileProgram program;
    WriteFile("SMITH.TAX", Lines(256, " 7 "));
    // Three answers with a comma are refused in turn. The long one runs over onto row 21, so
    // asking again has to clear more than the question's own row.
    program.takeItem('L', {"a,b", "a long refused answer, well past the end of its row 20", "c,d", "SMITH"});
    EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
    // The page as it stood while SMITH was typed.
    const Page& shown = program.terminal.shownPage;
    EXPECT_EQ(RowText(shown, 1), Padded(fs::current_path().string()));
    EXPECT_EQ(RowText(shown, 2), Padded("SMITH.TAX"));
    EXPECT_TRUE(IsFreeSpaceLine(RowText(shown, 3))) << RowText(shown, 3);
    // Only SMITH stands after the question: nothing of the longer refused answers is left behind
    // it.
    EXPECT_EQ(RowText(shown, 20), Padded("                   SELECT A FILE ?????.TAX  ? SMITH"));
    // Three refusals leave a single message, on the row where the long answer had run over.
    EXPECT_EQ(RowText(shown, 21), Padded("Redo from start"));
    for (int row = 22; row <= 25; ++row) EXPECT_EQ(RowText(shown, row), Padded("")) << "row " << row;
}

TEST(DirectoryListing, KeysAndClicksPickANameThatEnterLoads) {
    struct Case {
        const char* name;
        std::vector<KeyText> keys;  // after the item's key; Enter follows
        std::string loaded;  // empty: nothing loaded
        // Pages have 32 names, so the 200 names fill pages 0 to 6.
        int page;  // the page shown at the end, from 0
        // Stays empty where a page was turned or a name was typed without a pick.
        std::string highlighted;  // the name in the cursor field's colours, if any
    };
    const KeyText down = ExtendedKey(ScanCode::Down), up = ExtendedKey(ScanCode::Up);
    const KeyText pageDown = ExtendedKey(ScanCode::PageDown), pageUp = ExtendedKey(ScanCode::PageUp);
    const KeyText tab = OrdinaryKey('\t');
    const std::vector<KeyText> schnei = KeysOfText("schnei");
    // Takes the first list by value and returns it with the second appended, so schnei itself is
    // not changed.
    const auto with = [](std::vector<KeyText> keys, const std::vector<KeyText>& more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // Entry 31 ends the first page, so Down from it goes to entry 32; 030 is a directory, which
    // makes that 032. Surplus PgDn presses stop at page 6, and one PgUp gives 5. Columns are 30
    // wide, so a click in column 30 still belongs to the first and one in column 70 to neither.
    // Four backspaces leave A005, which is completed with .TAX again. Tab stops at
    // "Schneider-Maximilian-", where the names part, while "a17" fits only A175.TAX.
    const Case cases[] = {
        {.name = "Down: the first name", .keys = {down}, .loaded = "A005.TAX", .page = 0, .highlighted = "A005.TAX"},
        {.name = "Down, Down, Up",
         .keys = {down, down, down, up},
         .loaded = "A015.TAX",
         .page = 0,
         .highlighted = "A015.TAX"},
        {.name = "Up from nothing: the page's last name",
         .keys = {up},
         .loaded = "Schneider-Maximilian-028.tax",
         .page = 0,
         .highlighted = "Schneider-Maximilian-028.tax"},
        {.name = "Down off the page turns it",
         .keys = {up, down},
         .loaded = "Schneider-Maximilian-032.tax",
         .page = 1,
         .highlighted = "Schneider-Maximilian-032.tax"},
        {.name = "PgDn, then Down from its first name",
         .keys = {pageDown, down},
         .loaded = "Schneider-Maximilian-032.tax",
         .page = 1,
         .highlighted = "Schneider-Maximilian-032.tax"},
        {.name = "PgUp on the first page, PgDn past the last",
         .keys = {pageUp, pageDown, pageDown, pageDown, pageDown, pageDown, pageDown, pageDown, pageDown, pageUp},
         .loaded = "",
         .page = 5,
         .highlighted = ""},
        {.name = "a click on a name, on its blanks too",
         .keys = {MouseClickKey(3, 30)},
         .loaded = "A015.TAX",
         .page = 0,
         .highlighted = "A015.TAX"},
        {.name = "a click on the second column",
         .keys = {MouseClickKey(6, 40)},
         .loaded = "Schneider-Maximilian-002.tax",
         .page = 0,
         .highlighted = "Schneider-Maximilian-002.tax"},
        {.name = "clicks off the names do nothing",
         .keys = {MouseClickKey(1, 5), MouseClickKey(18, 3), MouseClickKey(6, 70), MouseClickKey(20, 50)},
         .loaded = "",
         .page = 0,
         .highlighted = ""},
        {.name = "the picked name can still be edited",
         .keys = {down, OrdinaryKey('\b'), OrdinaryKey('\b'), OrdinaryKey('\b'), OrdinaryKey('\b')},
         .loaded = "A005.TAX",
         .page = 0,
         .highlighted = "A005.TAX"},
        {.name = "Tab: the shared beginning, then the rest typed",
         .keys = with(with(schnei, {tab}), KeysOfText("024.tax")),
         .loaded = "Schneider-Maximilian-024.tax",
         .page = 0,
         .highlighted = ""},
        {.name = "Tab to a whole name",
         .keys = with(KeysOfText("a17"), {tab}),
         .loaded = "A175.TAX",
         .page = 0,
         .highlighted = "A175.TAX"},
        {.name = "Tab with nothing that starts so",
         .keys = with(KeysOfText("Q"), {tab, OrdinaryKey('\b')}),
         .loaded = "",
         .page = 0,
         .highlighted = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        // Constructed after the program, whose fresh directory receives the files.
        const ManyNames names;
        // The keys are pressed one by one instead of through takeItem, which takes whole answer
        // lines and could not carry arrows, clicks or Tab.
        program.terminal.press(OrdinaryKey('L'));
        for (const KeyText& key : c.keys) program.terminal.press(key);
        program.terminal.press(OrdinaryKey('\r'));
        MainMenu(program.state);
        EXPECT_TRUE(program.terminal.keys.empty());
        // The name starts out empty, so in the cases that load nothing it must still be empty.
        EXPECT_EQ(program.state.taxReturn.currentFileName, c.loaded);
        if (!c.loaded.empty()) {
            EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
        }
        // The listing as Enter left it.
        const Page& shown = program.terminal.shownPage;
        // The index of the page's first name: page 1 starts at entry 32,
        // Schneider-Maximilian-032.tax.
        const int first = c.page * 32;
        // Only the beginning of row 2 is compared, since the second column stands on the same row.
        EXPECT_EQ(RowText(shown, 2).substr(0, names.shown[static_cast<std::size_t>(first)].size()),
                  names.shown[static_cast<std::size_t>(first)]);
        // Gathers each character in the cursor field's colours from the 16 rows of names. An exact
        // match shows that one name is highlighted and that the blanks after it are not. The page
        // array counts from 0, while AttributeAt counts rows and columns from 1.
        std::string inCursorColours;
        for (int row = 2; row <= 17; ++row)
            for (int column = 1; column <= PageColumns; ++column)
                if (AttributeAt(shown, row, column) == AttributeOf(program.state.screen.colours.CursorField))
                    inCursorColours += static_cast<char>(
                        shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character);
        EXPECT_EQ(inCursorColours, c.highlighted);
    }
}

// What the listing shows is what it gives: a directory is entered by Enter
// on its name (in any case) or by a click, ".." goes up, a file is loaded
// under the name it shows, and directory parts are matched in any case.
TEST(DirectoryListing, TheListingKeepsItsWord) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // each made holding a return whose first amount is its number, from 1
        std::vector<KeyText> keys;  // after L; each answer line ended by Enter here
        std::string loaded;  // the return's name afterwards
        double first;  // its first amount
        std::string heading;  // the end of row 1: the directory listed last
    };
    const auto answer = [](std::string_view text) {
        std::vector<KeyText> keys = KeysOfText(text);
        keys.push_back(OrdinaryKey('\r'));
        return keys;
    };
    const auto joined = [](std::initializer_list<std::vector<KeyText>> parts) {
        std::vector<KeyText> keys;
        for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    const Case cases[] = {
        {"Enter on a directory's name in another case opens it",
         {"Old/SMITH.TAX"},
         joined({answer("old"), answer("SMITH")}),
         "Old/SMITH.TAX",
         1,
         "/Old"},
        {"a click on a directory opens it",
         {"Old/SMITH.TAX"},
         joined({std::vector<KeyText>{MouseClickKey(ListingFirstNameRow, 1)}, answer("SMITH")}),
         "Old/SMITH.TAX",
         1,
         "/Old"},
        {"Down onto a directory puts its name, Enter opens it",
         {"A.TAX", "Old/B.TAX"},
         joined(
             {std::vector<KeyText>{ExtendedKey(ScanCode::Down), ExtendedKey(ScanCode::Down)}, answer(""), answer("B")}),
         "Old/B.TAX",
         2,
         "/Old"},
        {".. goes up again",
         {"TOP.TAX", "Old/SMITH.TAX"},
         joined({answer("Old"), answer(".."), answer("TOP")}),
         "TOP.TAX",
         1,
         ""},
        {"a name without .TAX loads the file the listing shows",
         {"Jones", "Jones.TAX"},
         answer("Jones"),
         "Jones",
         1,
         ""},
        {"smith loads smith, not smith.TAX", {"smith.TAX", "smith"}, answer("smith"), "smith", 2, ""},
        {"a name not listed is completed as before", {"smith.TAX"}, answer("smith"), "smith.TAX", 1, ""},
        {"directory parts in any case", {"Old/inside.TAX"}, answer("old/INSIDE"), "Old/inside.TAX", 1, ""},
        {"a return of the directory's name comes first", {"old.TAX", "Old/SMITH.TAX"}, answer("old"), "old.TAX", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProgram program;
        for (std::size_t k = 0; k < c.files.size(); ++k) {
            const fs::path path = c.files[k];
            if (path.has_parent_path()) fs::create_directories(path.parent_path());
            WriteFile(path, " " + std::to_string(k + 1) + " \r\n" + Lines(255));
        }
        program.terminal.press(OrdinaryKey('L'));
        for (const KeyText& key : c.keys) program.terminal.press(key);
        MainMenu(program.state);
        EXPECT_TRUE(program.terminal.keys.empty());
        EXPECT_EQ(program.state.taxReturn.currentFileName, c.loaded);
        EXPECT_EQ(program.state.taxReturn.values[0], c.first);
        const std::string heading = RowText(program.screen(), 1);
        const std::string expected = Padded(fs::current_path().string() + c.heading);
        EXPECT_EQ(heading, expected);
    }
}

// F1 at the name question shows the answer line's keys and the listing's.
TEST(DirectoryListing, F1ShowsTheKeysOfTheQuestionAndTheListing) {
    FileProgram program;
    program.terminal.press({OrdinaryKey('L'), ExtendedKey(ScanCode::F1)});
    EXPECT_THROW(MainMenu(program.state), ScriptEnded);  // the window waits for its key
    std::string shown;
    for (int row = 1; row <= PageRows; ++row) shown += RowText(program.terminal.shownPage, row) + "\n";
    EXPECT_NE(shown.find("Ctrl+W           take out the word before"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Tab              complete the name typed"), std::string::npos) << shown;
}

// A save still completes a name the listing shows without ".TAX".
TEST(DirectoryListing, ASaveCompletesAListedName) {
    FileProgram program;
    WriteFile("Jones", "not a return");
    program.save("Jones");
    EXPECT_EQ(program.state.taxReturn.currentFileName, "Jones.TAX");
    EXPECT_EQ(FileBytes("Jones"), "not a return");
}

// A failed load names the file and the reason on a line of its own.
TEST(DirectoryListing, TheFailureScreenNamesTheFileAndWhy) {
    FileProgram program;
    WriteFile("SHORT.TAX", Lines(10));
    const struct {
        const char* answer;
        const char* line;
    } cases[] = {{"jones", "JONES.TAX: NO SUCH FILE"}, {"short", "SHORT.TAX: ENDS BEFORE ITS 256TH VALUE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        program.takeItem('L', {c.answer, ""});
        program.expectFailureScreen();
        EXPECT_EQ(RowText(program.screen(), 21), Padded(std::string(19, ' ') + c.line));
    }
}

// Names with control bytes, bytes that are not UTF-8, commas and leading
// blanks: picked by Down or by a click, each is in the answer line as its
// very bytes (the screen shows the bytes no key types as escapes) and loads.
TEST(DirectoryListing, EveryNameListedLoadsWhenPicked) {
    struct Case {
        std::string onDisk;
        std::string answerShown;  // the answer line on row 20, from column 47
    };
    const Case cases[] = {
        {"\x1b[2J.TAX", "\\x1b[2J.TAX"},     {"M\xfcller.TAX", "M\\xfcller.TAX"},
        {"tab\there.TAX", "tab\\there.TAX"}, {"del\x7f.TAX", "del\\x7f.TAX"},
        {"\x01\x9b.TAX", "\\x01\\x9b.TAX"},  {"\xc3\xa9t\xc3\xa9.TAX", "\x82t\x82.TAX"},
        {"a,b.TAX", "\"a,b.TAX\""},          {" lead.TAX", "\" lead.TAX\""},
        {"\tlead.TAX", "\"\\tlead.TAX\""},   {"say \"hi\".TAX", "say \"hi\".TAX"},
    };
    const KeyText down = ExtendedKey(ScanCode::Down);
    for (const Case& c : cases) {
        for (const KeyText& pick : {down, MouseClickKey(2, 3)}) {
            SCOPED_TRACE(::testing::PrintToString(c.onDisk) + (pick == down ? ", Down" : ", a click"));
            FileProgram program;
            WriteFile(c.onDisk, Lines(256, " 7 "));
            program.terminal.press({OrdinaryKey('L'), pick, OrdinaryKey('\r')});
            MainMenu(program.state);
            EXPECT_EQ(program.state.taxReturn.currentFileName, c.onDisk);
            EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
            EXPECT_EQ(CellsText(program.terminal.shownPage, 20, 47, 34), Padded(c.answerShown).substr(0, 34));
        }
    }
}

// A picked name that is taken back a character at a time loses its
// escaped bytes whole, one Backspace each.
TEST(DirectoryListing, BackspaceTakesAnEscapedByteBackWhole) {
    FileProgram program;
    WriteFile("A\x1b.TAX", Lines(256, " 7 "));
    WriteFile("A.TAX", Lines(256, " 8 "));
    program.terminal.press({OrdinaryKey('L'), MouseClickKey(2, 10)});  // the second name, A\x1b.TAX
    for (int k = 0; k < 5; ++k) program.terminal.press(OrdinaryKey('\b'));  // ".TAX" and the escape
    program.terminal.type("\t");  // completes A to A.TAX
    program.terminal.press(OrdinaryKey('\r'));
    MainMenu(program.state);
    EXPECT_EQ(program.state.taxReturn.currentFileName, "A.TAX");
    EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 8);
}

// Names no answer could give back are not listed: a backslash (the end of
// a directory in an answer), a quote in a name that needs quoting, one
// whose escapes would not fit the answer line. The others are.
TEST(DirectoryListing, NamesNoAnswerGivesBackAreNotOffered) {
    FileProgram program;
    WriteFile("back\\slash.TAX", "");
    WriteFile("\"quoted\".TAX", "");
    WriteFile("a \"b\", c.TAX", "");
    WriteFile(std::string(70, '\x01') + ".TAX", "");
    WriteFile(std::string(60, '\x01') + ".TAX", Lines(256, " 7 "));
    WriteFile("OK.TAX", "");
    program.terminal.press({OrdinaryKey('L'), ExtendedKey(ScanCode::Down), OrdinaryKey('\r')});
    MainMenu(program.state);
    const Page& shown = program.terminal.shownPage;
    // One name a row: the long one is wider than half the listing.
    EXPECT_EQ(RowText(shown, 2), Padded(std::string(60, '?') + ".TAX"));
    EXPECT_EQ(RowText(shown, 3), Padded("OK.TAX"));
    EXPECT_TRUE(IsFreeSpaceLine(RowText(shown, 4))) << RowText(shown, 4);
    EXPECT_EQ(program.state.taxReturn.currentFileName, std::string(60, '\x01') + ".TAX");
    EXPECT_EQ(program.state.taxReturn.values[ScheduleA::Line26], 7);
}

// A folder that may be written and searched but not read: the listing says
// it cannot be listed, and FILE SAVE still asks the name and saves; LOAD
// FILE loads a name typed. Run as a user without the superuser's reach,
// in a child.
TEST(DirectoryListing, AFolderThatCannotBeReadStillTakesANameToSave) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(77);
        {
            FileProgram program;
            fs::permissions(".", fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                     fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
            program.save("SMITH");
            const Page& shown = program.terminal.shownPage;
            EXPECT_EQ(RowText(shown, 1), Padded(fs::current_path().string()));
            EXPECT_EQ(RowText(shown, 2), Padded("THE FOLDER CANNOT BE LISTED"));
            EXPECT_TRUE(IsFreeSpaceLine(RowText(shown, 3))) << RowText(shown, 3);
            EXPECT_EQ(RowText(shown, 20), Padded("                   SELECT A FILE ?????.TAX  ? SMITH"));
            EXPECT_EQ(program.state.taxReturn.currentFileName, "SMITH.TAX");
            EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(program.atEntry));
            const double wages = program.atEntry[Form1040::Line7];
            program.state.taxReturn.values[Form1040::Line7] = 0;
            program.load("SMITH");
            EXPECT_EQ(program.state.taxReturn.values[Form1040::Line7], wages);
            program.expectMenuAgain();
            fs::permissions(".", fs::perms::owner_all);
        }
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no other user to run as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failures are above";
}

// Once the program is ending, a listing stops instead of going through a
// directory however large: the action fails, and the failure screen's wait
// for a key is where the ending is reported. (In a child: the ending stays.)
TEST(DirectoryListing, ListingStopsOnceTheProgramIsEnding) {
    FileProgram program;
    for (int number = 0; number < 10; ++number) WriteFile("F" + std::to_string(number) + ".TAX", "");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AbandonWaits();
        int outcome = 1;
        try {
            RunFileDialog(program.state.screen, NameUse::Load);
        } catch (const ActionFailure&) {
            outcome = 0;
        }
        ::_exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the listing went on";
}

TEST(DirectoryListing, FailingListingGoesToTheFailureScreen) {
    FileProgram program;
    fs::create_directory("GONE");
    fs::current_path("GONE");
    // The directory is removed while the program stands in it, by a path through its parent. The
    // current directory then no longer exists, and listing it has to fail.
    fs::remove("../GONE");
    program.takeItem('L', {""});  // only Enter on the failure screen: no name is asked
    program.expectFailureScreen();
}

}  // namespace
}  // namespace tax1989
