// Whole sessions of the real program in tmux: every screen compared with the same program run in-process.
//
// Each session types into the real binary on a tmux pane and, key for key,
// into a twin of the program on a blocking terminal in this process. After
// each step the pane (text, colours and cursor) must come to show exactly
// the twin's screen; files, printer bytes, the exit status and the terminal
// left behind are checked on the real program's side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/ProgramTwin.h"
#include "files/GoldenFile.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxOnIncome.h"
#include "terminal/FrameEncoder.h"
#include "model/NumberText.h"
#include "model/Templates.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::MaskDateAndTime;
using testing::PaneCell;
using testing::PaneCells;
using testing::TmuxSession;

// A key as tmux names it and as the program receives it.
struct Key {
    std::string tmuxName;
    KeyText key;
};

const Key Enter{"Enter", OrdinaryKey('\r')};
const Key Esc{"Escape", OrdinaryKey('\x1b')};
const Key F1{"F1", ExtendedKey(ScanCode::F1)};
const Key Up{"Up", ExtendedKey(ScanCode::Up)};
const Key Down{"Down", ExtendedKey(ScanCode::Down)};
const Key PageDown{"NPage", ExtendedKey(ScanCode::PageDown)};
const Key PageUp{"PPage", ExtendedKey(ScanCode::PageUp)};
const Key Tab{"Tab", OrdinaryKey('\t')};

// Plain captures drop the blanks at the ends of rows.
constexpr const char* ColourQuestion = "YES, FOR COLOR MONITOR?";
constexpr const char* LeaveQuestion = "YES, if you saved your files?";
constexpr const char* ZeroQuestion = "YES, to zero the return?";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a directory, hidden ones included.
std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// The most memory a process has held at once, in KiB ("VmHWM" of its status).
long PeakMemoryKiB(int pid) {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Down presses from a page's first input line to the line of the index.
int DownsTo(const FormPage& page, int index) {
    const LineCatalogue& catalogue = testing::LoadedProgram().tables.catalogue;
    int downs = -1;
    for (int line = page.firstIndex; line <= index; ++line)
        if (catalogue[line].computed == 0) ++downs;
    return downs;
}

std::string GoldenPrinterBytes(const std::string& name) {
    return ReadFile(fs::path(TAX1989_SOURCE_DIR) / "tests" / "files" / "golden" / name);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }

    // Starts the real program and answers the colour question and both
    // instruction screens (typed ahead while the title plays), on the
    // menu's first frame.
    void start(const std::string& term = "xterm-256color", bool colour = true, bool eightColours = false) {
        eightColours_ = eightColours;
        ASSERT_NO_FATAL_FAILURE(startUntilTheColourQuestion(term));
        answer(colour ? "YES" : "NO");
        press(Enter);
        press(Enter);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the first menu"));
    }

    void startUntilTheColourQuestion(const std::string& term = "xterm-256color") {
        session_ = std::make_unique<TmuxSession>(program_, term, sessionDirectory_.path());
        ASSERT_TRUE(session_->waitForText(ColourQuestion)) << session_->capture();
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the colour question"));
    }

    void press(const Key& key) {
        session_->keys({key.tmuxName});
        twin_.press(key.key);
    }
    void press(const Key& key, int times) {
        for (int i = 0; i < times; ++i) press(key);
    }
    // A left press and release on a cell of the page, as the terminal reports them.
    void click(int row, int column) {
        const std::string cell = std::to_string(column) + ";" + std::to_string(row);
        session_->paste("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m");
        twin_.press(MouseClickKey(row, column));
    }
    // UTF-8 text, one key per character.
    void type(const std::string& text) {
        session_->type(text);
        for (const KeyText& key : KeysOfText(text)) twin_.press(key);
    }
    void answer(const std::string& text) {
        type(text);
        press(Enter);
    }

    // Waits until the pane shows the twin's settled screen: every cell's
    // glyph and colours, and the cursor. Rows whose text (on the twin)
    // `skipRow` picks are not compared.
    void expectPaneShowsTwin(const std::string& where, const std::function<bool(const std::string&)>& skipRow = {}) {
        const testing::ShownFrame shown = twin_.settled();
        const auto skip = [&](int row) { return skipRow && skipRow(testing::PageRowText(shown.page, row)); };
        std::string differences;
        const bool same = PollUntil([&] {
            differences = testing::PaneDifferences(session_->cells(), shown.page, eightColours_, skip,
                                                   shown.cursorVisible ? shown.cursorRow : 0, shown.cursorColumn);
            if (!differences.empty()) return false;
            const std::string cursor = session_->format("cursor_flag") + " " + session_->format("cursor_y") + " " +
                                       session_->format("cursor_x");
            const std::string expected = shown.cursorVisible ? "1 " + std::to_string(shown.cursorRow - 1) + " " +
                                                                   std::to_string(shown.cursorColumn - 1)
                                                             : "0";
            const bool cursorAgrees = shown.cursorVisible ? cursor == expected : cursor.rfind("0 ", 0) == 0;
            if (!cursorAgrees) differences = "cursor (shown, row, column from 0): " + cursor + ", expected " + expected;
            return cursorAgrees;
        });
        std::string expectedText;
        for (int row = 1; row <= PageRows; ++row) expectedText += testing::PageRowText(shown.page, row) + "\n";
        ASSERT_TRUE(same) << where << ":\n"
                          << differences << "pane:\n"
                          << session_->capture() << "expected:\n"
                          << expectedText;
    }

    // A file dialog's listing shows each program's own directory and its
    // free space; the rest must agree.
    void expectListingShowsTwin(const std::string& where) {
        const std::string twinDirectory = twinDirectory_.path().string();
        expectPaneShowsTwin(where, [&](const std::string& row) {
            return row.find(twinDirectory) != std::string::npos || row.find("Bytes free") != std::string::npos;
        });
    }

    void openPage(const std::string& key, const std::string& where) {
        type(key);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin(where));
    }
    void backToMenu() {
        press(Enter);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu again"));
    }

    // FORM 1040 PAGE 1 filing status 1, one exemption, wages 21500.
    void typeSingleFilerWithWages() {
        ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
        type("1");
        press(Down);
        type("1");
        press(Down);
        type("21500");
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the wages typed"));
        press(Esc);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("FORM 1040 PAGE 1 after Esc"));
        ASSERT_NO_FATAL_FAILURE(backToMenu());
    }

    void leaveWithYes() {
        type("R");
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the leave question"));
        ASSERT_NE(session_->capture().find(LeaveQuestion), std::string::npos);
        answer("YES");
        const std::optional<int> status = session_->waitForExit();
        ASSERT_TRUE(status.has_value()) << "still running:\n" << session_->capture();
        EXPECT_EQ(*status, 0);
        twin_.settled();
        EXPECT_EQ(twin_.exitStatus(), 0);
    }

    // The tty as the shell had it, the modes the program set undone, the
    // program's screen gone and the shell's next output in the terminal's
    // own colours.
    void expectTerminalRestored() {
        // Everything the program sent is in the pane once the shell's own
        // output has arrived after it.
        ASSERT_TRUE(session_->waitForText("AFTER")) << session_->capture();
        EXPECT_EQ(session_->ttyAfter(), session_->ttyBefore());
        EXPECT_FALSE(session_->ttyBefore().empty());
        EXPECT_EQ(session_->format("alternate_on"), "0");
        EXPECT_EQ(session_->format("cursor_flag"), "1");
        EXPECT_EQ(session_->format("keypad_cursor_flag"), "0");
        EXPECT_EQ(session_->format("keypad_flag"), "0");
        EXPECT_EQ(session_->format("mouse_any_flag"), "0");
        EXPECT_EQ(session_->format("mouse_standard_flag"), "0");
        EXPECT_EQ(session_->format("mouse_sgr_flag"), "0");
        const std::string text = session_->capture();
        EXPECT_EQ(text.find("INPUT first letter"), std::string::npos) << text;
        const PaneCells cells = session_->cells();
        bool found = false;
        for (const auto& row : cells) {
            for (std::size_t column = 0; column + 5 <= row.size() && !found; ++column) {
                std::string word;
                for (std::size_t i = 0; i < 5; ++i) word += row[column + i].glyph;
                if (word != "AFTER") continue;
                found = true;
                for (std::size_t i = 0; i < 5; ++i) {
                    EXPECT_EQ(row[column + i].foreground, -1) << "the program left a foreground colour";
                    EXPECT_EQ(row[column + i].background, -1) << "the program left a background colour";
                    EXPECT_FALSE(row[column + i].bold || row[column + i].blink || row[column + i].reverse);
                }
            }
        }
        EXPECT_TRUE(found) << "the shell's output after the program is missing:\n" << text;
    }

    // The real program is started by a script that first sets these limits
    // (ulimit lines), in the process that then becomes the program.
    void limit(const std::string& limits) {
        const fs::path script = sessionDirectory_.path() / ".limited-program.sh";
        std::ofstream(script) << "#!/bin/sh\n" << limits << "\nexec " << testing::ShellQuote(TAX1989_BINARY) << "\n";
        fs::permissions(script, fs::perms::owner_all);
        program_ = script.string();
    }

    // The recovery screen's three lines, on the pane.
    void expectRecoveryScreen(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        ASSERT_TRUE(session_->waitForText("AN ERROR WAS ENCOUNTERED", within)) << session_->capture();
        EXPECT_EQ(session_->row(15).substr(19, 24), "AN ERROR WAS ENCOUNTERED");
        EXPECT_EQ(session_->row(17).substr(19, 30), "MOST LIKELY A BAD FILE NAME OR");
        EXPECT_EQ(session_->row(19).substr(19, 35), "A DRIVE OR THE PRINTER WASN'T READY");
    }

    const ProgramState& twinState() const { return twin_.state(); }
    TmuxSession& session() { return *session_; }
    const fs::path& sessionDirectory() const { return sessionDirectory_.path(); }
    const fs::path& twinDirectory() const { return twinDirectory_.path(); }

private:
    // The real program runs in the first directory; the second is made
    // current for the twin, so the two never touch each other's files.
    testing::TemporaryDirectory sessionDirectory_;
    testing::TemporaryDirectory twinDirectory_;
    testing::ProgramTwin twin_;
    std::unique_ptr<TmuxSession> session_;
    std::string program_ = TAX1989_BINARY;
    bool eightColours_ = false;
};

// --- Colour sets and terminal descriptions ---------------------------------

struct TerminalCase {
    const char* name;
    const char* term;
    bool colour;
    bool eightColours;
    // How the menu's unselected items must show, as SGR colours.
    int itemForeground;
    int itemBackground;
    bool itemBold;
};

std::ostream& operator<<(std::ostream& out, const TerminalCase& c) {
    return out << c.name << " (TERM=" << c.term << ", " << (c.colour ? "colour" : "monochrome") << ")";
}

class Terminals : public Session, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(Terminals, MenuFormPageAndLeavingLookAsTheyShouldAndTheTerminalIsGivenBack) {
    const TerminalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.term, c.colour, c.eightColours));
    // Stated outright as well as through the twin: yellow on blue is bright
    // yellow (SGR 93, or bold 33 with eight colours) on blue (44).
    const PaneCell item = session().cells()[6][9];
    EXPECT_EQ(item.glyph, "2");
    EXPECT_EQ(item.foreground, c.itemForeground) << c;
    EXPECT_EQ(item.background, c.itemBackground) << c;
    EXPECT_EQ(item.bold, c.itemBold) << c;
    // Every one of these descriptions announces a mouse.
    EXPECT_EQ(session().format("mouse_standard_flag"), "1");
    EXPECT_EQ(session().format("mouse_sgr_flag"), "1");

    // The highlight bar: Down takes it from item 1 to item 2, and Up from
    // item 1 round to END; each time both rows agree with the twin.
    press(Down);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the bar on item 2"));
    EXPECT_TRUE(session().cells()[6][9].blink) << "item 2 must carry the blinking bar";
    EXPECT_FALSE(session().cells()[5][9].blink) << "item 1 must lose the bar";
    press(Up);
    press(Up);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the bar wrapped round to END"));
    press(Down);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the bar back on item 1"));

    ASSERT_NO_FATAL_FAILURE(openPage("2", "FORM 1040 PAGE 2 with its computed lines"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
    expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Terminals,
    ::testing::Values(TerminalCase{"xterm_256color_colour", "xterm-256color", true, false, 11, 4, false},
                      TerminalCase{"xterm_256color_monochrome", "xterm-256color", false, false, 7, 0, false},
                      TerminalCase{"xterm_eight_colours", "xterm", true, true, 3, 4, true},
                      TerminalCase{"xterm_eight_colours_monochrome", "xterm", false, true, 7, 0, false},
                      TerminalCase{"tmux_256color", "tmux-256color", true, false, 11, 4, false},
                      TerminalCase{"tmux_256color_monochrome", "tmux-256color", false, false, 7, 0, false}),
    [](const ::testing::TestParamInfo<TerminalCase>& testInfo) { return std::string(testInfo.param.name); });

// --- A return typed in ------------------------------------------------------

TEST_F(Session, TypedReturnIsRecalculatedOnEveryPageAndHelpLeavesThePageUntouched) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());

    ASSERT_NO_FATAL_FAILURE(openPage("C", "SCHEDULE C"));
    type("5000");
    press(Esc);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("SCHEDULE C after Esc, with a profit"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    // The computed lines as a recalculation of the typed lines gives them.
    LineValues expected{};
    expected[1] = 1;
    expected[2] = 1;
    expected[3] = 21500;
    expected[120] = 5000;
    RecalculateReturn(expected, testing::LoadedProgram().tables.taxTables);

    ASSERT_NO_FATAL_FAILURE(openPage("2", "FORM 1040 PAGE 2"));
    // Line 37, taxable income, at position 6 (row 9).
    EXPECT_NE(session().row(9).find(ToUtf8(FormatTemplate("######.##", {expected[38]}))), std::string::npos)
        << session().row(9);
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    ASSERT_NO_FATAL_FAILURE(openPage("S", "SCHEDULE SE"));
    // Line 9, the tax, at position 8 (row 11).
    EXPECT_NE(session().row(11).find(ToUtf8(FormatTemplate("######.##", {expected[242]}))), std::string::npos)
        << session().row(11);
    // As text: the colours are the twin's to check, since a blank redrawn
    // may come back written where it was erased, the same to the eye.
    const std::string beforeHelp = session().capture();
    press(F1);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the help box over the page"));
    type("1");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("help topic 1"));
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("SCHEDULE SE after help"));
    EXPECT_EQ(session().capture(), beforeHelp);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// --- Return files -----------------------------------------------------------

TEST_F(Session, SavedReturnComesBackAfterZeroingAndAMissingFileShowsTheRecoveryScreen) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());

    type("F");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the save"));
    const std::string saved = ReadFile(sessionDirectory() / "SMITH.TAX");
    EXPECT_EQ(saved, ReturnFileText(twinState().taxReturn.values));
    EXPECT_NE(saved.find("\r\n 21500 \r\n"), std::string::npos);

    type("Z");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the zero question"));
    ASSERT_NE(session().capture().find(ZeroQuestion), std::string::npos);
    answer("YES");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after zeroing"));
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1 zeroed"));
    EXPECT_NE(session().row(6).find("WAGES                    0.00"), std::string::npos) << session().row(6);
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog listing SMITH.TAX"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the load"));
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1 loaded"));
    EXPECT_NE(session().row(6).find("WAGES                21500.00"), std::string::npos) << session().row(6);
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog"));
    answer("NOSUCH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the recovery screen"));
    EXPECT_EQ(session().row(15).substr(19, 24), "AN ERROR WAS ENCOUNTERED");
    EXPECT_EQ(session().row(19).substr(19, 35), "A DRIVE OR THE PRINTER WASN'T READY");
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the failure"));
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// --- Printing ---------------------------------------------------------------

// The worked return of the printing tests, typed in, saved as SMITH and
// printed: LPT1.PRN holds the printed return and then the variable list,
// byte for byte as the golden files, but for the real date and time.
TEST_F(Session, PrintedReturnAndVariableListReachLpt1AsTheGoldenBytes) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());

    ASSERT_NO_FATAL_FAILURE(openPage("B", "SCHEDULE B"));
    press(Down);
    type("312.45");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("SCHEDULE B line 2 typed"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    ASSERT_NO_FATAL_FAILURE(openPage("2", "FORM 1040 PAGE 2"));
    press(Down, DownsTo(FormPages[1], Form1040::Line56));  // tax withheld
    type("2800");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("FORM 1040 PAGE 2 line 56 typed"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    type("F");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the save"));

    const std::string expected =
        MaskDateAndTime(GoldenPrinterBytes("printed_return.prn")) + GoldenPrinterBytes("variable_list.prn");
    const fs::path printer = sessionDirectory() / "LPT1.PRN";
    type("T");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after printing the return"));
    type("V");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after printing the list"));
    ASSERT_TRUE(PollUntil([&] { return fs::exists(printer) && fs::file_size(printer) >= expected.size(); }))
        << "LPT1.PRN holds " << (fs::exists(printer) ? fs::file_size(printer) : 0) << " of " << expected.size()
        << " bytes";
    const std::string printed = MaskDateAndTime(ReadFile(printer));
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected) << "LPT1.PRN differs from tests/files/golden/printed_return.prn followed by "
                                        "variable_list.prn (date and time masked)";
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// --- Tax table --------------------------------------------------------------

TEST_F(Session, TaxTableShowsTheTaxOfEachIncome) {
    ASSERT_NO_FATAL_FAILURE(start());
    press(Up, 2);  // item 16, TAX TABLE, is reached only with the bar
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the bar on TAX TABLE"));
    press(Enter);
    struct Question {
        std::string income;
        std::string status;
        double incomeValue;
        double statusValue;
    };
    for (const Question& q :
         {Question{"25000", "1", 25000, 1}, Question{"75000", "2", 75000, 2}, Question{"49999.5", "4", 49999.5, 4}}) {
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the income question"));
        answer(q.income);
        answer(q.status);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the tax of " + q.income));
        const double tax = TaxOnIncome(q.incomeValue, q.statusValue, 0, testing::LoadedProgram().tables.taxTables);
        EXPECT_EQ(session().row(12).substr(29, 8 + PlainNumberText(tax).size()), "TAX IS " + PlainNumberText(tax) + " ")
            << "income " << q.income << ", status " << q.status;
        press(Enter);
    }
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the income question"));
    answer("0");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the tax table"));
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// --- Abuse ------------------------------------------------------------------

TEST_F(Session, FormPageComesBackIntactAfterTheTerminalWasShrunk) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
    press(Down, 2);
    type("21500");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the wages typed"));
    // As text: the colours are the twin's to check, since a blank redrawn
    // may come back erased where it was written, the same to the eye.
    const std::string before = session().capture();

    session().resize(70, 20);
    ASSERT_TRUE(session().waitForText(std::string(SmallTerminalNotice))) << session().capture();
    EXPECT_EQ(session().capture().find("FORM 1040 PAGE 1"), std::string::npos);
    session().resize(79, 25);
    ASSERT_TRUE(session().waitForText(std::string(SmallTerminalNotice))) << session().capture();
    session().resize(80, 25);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("FORM 1040 PAGE 1 after the terminal grew again"));
    EXPECT_EQ(session().capture(), before);

    // The entry goes on where it stood: one more whole digit.
    type("7");
    press(Esc);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("FORM 1040 PAGE 1 after Esc"));
    EXPECT_EQ(twinState().taxReturn.values[Form1040::Line7], 215007);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// Keys typed while the terminal is too small to show the page are dropped:
// "Z", "YES", a save and a print typed blind change nothing. Then names in
// UTF-8: listed in code page 437, saved and loaded in the bytes typed.
TEST_F(Session, BlindKeysChangeNothingAndNamesCrossIntoTheFileSystemInUtf8) {
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()}) {
        std::ofstream(directory / "\u00c4rger.TAX") << "";
        std::ofstream(directory / "bad\xff.TAX") << "";
    }
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());

    session().resize(70, 20);
    ASSERT_TRUE(session().waitForText(std::string(SmallTerminalNotice))) << session().capture();
    EXPECT_EQ(session().format("window_bell_flag"), "0");
    session().type("ZYES\rFBLIND\rT");  // the real program only: they must not act
    ASSERT_TRUE(PollUntil([&] { return session().format("window_bell_flag") == "1"; }))
        << "no bell for the dropped keys";
    session().resize(80, 25);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu as it was before the terminal shrank"));
    EXPECT_FALSE(fs::exists(sessionDirectory() / "BLIND.TAX"));
    EXPECT_FALSE(fs::exists(sessionDirectory() / "LPT1.PRN"));
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1, nothing zeroed"));
    EXPECT_NE(session().row(6).find("WAGES                21500.00"), std::string::npos) << session().row(6);
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    const std::string name = "M\u00fcller\u20ac";
    type("F");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
    EXPECT_NE(session().capture().find("bad?.TAX   \u00c4rger.TAX"), std::string::npos) << session().capture();
    answer(name);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after saving " + name));
    EXPECT_EQ(ReadFile(sessionDirectory() / (name + ".TAX")), ReturnFileText(twinState().taxReturn.values));

    type("Z");
    answer("YES");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after zeroing"));
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog"));
    EXPECT_NE(session().capture().find("M\u00fcller?.TAX  bad?.TAX"), std::string::npos) << session().capture();
    answer(name);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after loading " + name));
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1 loaded"));
    EXPECT_NE(session().row(6).find("WAGES                21500.00"), std::string::npos) << session().row(6);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// A directory of many returns, in any case: the listing pages, a click or
// the highlight picks a name, Tab completes one, and a name typed in another
// case loads the file that is there.
TEST_F(Session, ListingOfManyReturnsPagesAndPicksAndNamesLoadInAnyCase) {
    LineValues wages{};
    wages[Form1040::Line7] = 1234;
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()}) {
        for (int number = 100; number < 190; ++number)
            std::ofstream(directory / ("CLIENT" + std::to_string(number) + ".TAX")) << ReturnFileText(LineValues{});
        std::ofstream(directory / "smith.tax") << ReturnFileText(wages);
        std::ofstream(directory / "Schneider-Maximilian.Tax") << ReturnFileText(wages);
    }
    ASSERT_NO_FATAL_FAILURE(start());
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog's first page"));
    EXPECT_NE(session().capture().find("44 MORE - PgDn"), std::string::npos) << session().capture();
    press(PageDown);
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the second page"));
    EXPECT_NE(session().capture().find("Schneider-Maximilian.Tax"), std::string::npos) << session().capture();
    press(Down);
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the first name of the second page highlighted"));
    press(PageUp);
    click(3, 1);  // CLIENT101.TAX
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("a clicked name in the answer line"));
    EXPECT_NE(session().row(20).find("? CLIENT101.TAX"), std::string::npos) << session().row(20);
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after loading the clicked name"));
    EXPECT_EQ(twinState().taxReturn.currentFileName, "CLIENT101.TAX");

    type("L");
    type("schn");
    press(Tab);
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("Tab completing the one name"));
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after loading the completed name"));
    EXPECT_EQ(twinState().taxReturn.currentFileName, "Schneider-Maximilian.Tax");

    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog again"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after loading SMITH"));
    EXPECT_EQ(twinState().taxReturn.currentFileName, "smith.tax");
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1 of smith.tax"));
    EXPECT_NE(session().row(6).find("1234.00"), std::string::npos) << session().row(6);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

struct SignalCase {
    const char* name;
    int signal;
    // Sent on FORM 1040 PAGE 1; otherwise as soon as the colour question
    // shows, when the terminal is already the program's.
    bool onFormPage = false;
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) { return out << c.name; }

class Signals : public Session, public ::testing::WithParamInterface<SignalCase> {};

// Every signal whose default action ends a program (SIGXFSZ aside, which
// the program ignores): the terminal as it was, the exit status by that
// signal; with nothing typed, no rescue file.
TEST_P(Signals, EndTheProgramAndGiveTheTerminalBack) {
    limit("ulimit -c 0");
    if (GetParam().onFormPage) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
    } else {
        ASSERT_NO_FATAL_FAILURE(startUntilTheColourQuestion());
    }
    const int pid = session().programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, GetParam().signal), 0);
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running after " << GetParam().name << ":\n" << session().capture();
    EXPECT_EQ(*status, 128 + GetParam().signal) << "ended by the signal's own action";
    expectTerminalRestored();
    EXPECT_EQ(session().capture().find("tax1989:"), std::string::npos) << session().capture();
    EXPECT_FALSE(fs::exists(sessionDirectory() / "RESCUE.TAX"));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Signals,
    ::testing::Values(SignalCase{"SIGHUP", SIGHUP, true}, SignalCase{"SIGTERM", SIGTERM, true},
                      SignalCase{"SIGHUP_at_the_colour_question", SIGHUP}, SignalCase{"SIGINT", SIGINT},
                      SignalCase{"SIGQUIT", SIGQUIT}, SignalCase{"SIGABRT", SIGABRT}, SignalCase{"SIGSEGV", SIGSEGV},
                      SignalCase{"SIGPIPE", SIGPIPE}, SignalCase{"SIGILL", SIGILL}, SignalCase{"SIGTRAP", SIGTRAP},
                      SignalCase{"SIGBUS", SIGBUS}, SignalCase{"SIGFPE", SIGFPE}, SignalCase{"SIGSYS", SIGSYS},
                      SignalCase{"SIGUSR1", SIGUSR1}, SignalCase{"SIGUSR2", SIGUSR2}, SignalCase{"SIGALRM", SIGALRM},
                      SignalCase{"SIGSTKFLT", SIGSTKFLT}, SignalCase{"SIGXCPU", SIGXCPU},
                      SignalCase{"SIGVTALRM", SIGVTALRM}, SignalCase{"SIGPROF", SIGPROF}, SignalCase{"SIGIO", SIGIO},
                      SignalCase{"SIGPWR", SIGPWR}),
    [](const ::testing::TestParamInfo<SignalCase>& testInfo) { return std::string(testInfo.param.name); });

struct RescueCase {
    const char* name;
    int signal;
    bool saved;
    bool rescueFileThere;
    const char* rescueFile;  // empty: none written
};

std::ostream& operator<<(std::ostream& out, const RescueCase& c) { return out << c.name; }

class Rescues : public Session, public ::testing::WithParamInterface<RescueCase> {};

// A signal that ends the program by default, a fault aside, while the
// return in memory is not in any file: it is written to a rescue file, never
// over one, and standard error says where. A return saved and unchanged
// since is not written, nor is one after a fault.
TEST_P(Rescues, SignalThatWouldLoseTheReturnWritesItToARescueFile) {
    const RescueCase& c = GetParam();
    limit("ulimit -c 0");
    if (c.rescueFileThere) std::ofstream(sessionDirectory() / "RESCUE.TAX") << "an earlier rescue";
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());
    if (c.saved) {
        type("F");
        ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
        answer("SMITH");
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the save"));
    } else {
        // Typed on a page and not yet recalculated.
        ASSERT_NO_FATAL_FAILURE(openPage("C", "SCHEDULE C"));
        type("5000");
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("SCHEDULE C line 1 typed"));
    }
    ASSERT_EQ(::kill(session().programPid(), c.signal), 0);
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running:\n" << session().capture();
    EXPECT_EQ(*status, 128 + c.signal);
    expectTerminalRestored();
    const std::string shown = session().capture();
    if (std::string_view(c.rescueFile).empty()) {
        EXPECT_EQ(shown.find("tax1989:"), std::string::npos) << shown;
        EXPECT_FALSE(fs::exists(sessionDirectory() / "RESCUE.TAX"));
    } else {
        EXPECT_NE(shown.find(std::string("tax1989: the return was not saved; it was written to ") + c.rescueFile),
                  std::string::npos)
            << shown;
        EXPECT_EQ(ReadFile(sessionDirectory() / c.rescueFile), ReturnFileText(twinState().taxReturn.values));
    }
    if (c.rescueFileThere) {
        EXPECT_EQ(ReadFile(sessionDirectory() / "RESCUE.TAX"), "an earlier rescue");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Rescues,
    ::testing::Values(RescueCase{"SIGHUP_after_typing", SIGHUP, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGTERM_after_typing_with_RESCUE_TAX_there", SIGTERM, false, true, "RESCUE1.TAX"},
                      RescueCase{"SIGTERM_after_a_save", SIGTERM, true, false, ""},
                      RescueCase{"SIGINT_after_typing", SIGINT, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGQUIT_after_typing", SIGQUIT, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGUSR1_after_typing", SIGUSR1, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGUSR2_after_typing", SIGUSR2, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGALRM_after_typing", SIGALRM, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGVTALRM_after_typing", SIGVTALRM, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGPROF_after_typing", SIGPROF, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGIO_after_typing", SIGIO, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGPWR_after_typing", SIGPWR, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGXCPU_after_typing", SIGXCPU, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGPIPE_after_typing", SIGPIPE, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGSTKFLT_after_typing", SIGSTKFLT, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGRTMIN_after_typing", SIGRTMIN, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGRTMAX_after_typing", SIGRTMAX, false, false, "RESCUE.TAX"},
                      RescueCase{"SIGSEGV_after_typing", SIGSEGV, false, false, ""},
                      RescueCase{"SIGABRT_after_typing", SIGABRT, false, false, ""},
                      RescueCase{"SIGBUS_after_typing", SIGBUS, false, false, ""}),
    [](const ::testing::TestParamInfo<RescueCase>& testInfo) { return std::string(testInfo.param.name); });

// With no job-control shell (the pane's shell runs the program in its own
// process group), Ctrl+Z does nothing, and Ctrl+\ straight after it is a key
// the menu ignores: the program stays, its screen unchanged. Ctrl+C straight
// after it is a key too: the menu's way to the leaving question.
TEST_F(Session, CtrlZWithoutJobControlIsIgnoredAndTheKeysAfterItAreKeys) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A paste far larger than the terminal's input buffer, so that its
    // bytes keep arriving while the program takes the earlier ones; "x"
    // does nothing at the menu.
    std::string paste;
    while (paste.size() < 300'000) paste += std::string(50, 'x') + "\x1a\x1c";
    session().paste(paste);
    press(Down);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the bar on item 2 after the control keys"));
    EXPECT_EQ(session().format("alternate_on"), "1");
    EXPECT_GT(session().programPid(), 0);
    session().paste("\x1a\x03");
    ASSERT_TRUE(session().waitForText(LeaveQuestion)) << session().capture();
    session().answer("YES");
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running:\n" << session().capture();
    EXPECT_EQ(*status, 0);
    expectTerminalRestored();
}

// --- The file system and the printer at their worst -------------------------

// Under a file-size limit below a return file's size: SIGXFSZ is ignored, so
// the save and the printout fail as on a full disk, with no new file left.
TEST_F(Session, FileSizeLimitMakesSaveAndPrintFailWithTheRecoveryScreen) {
    limit("ulimit -c 0\nulimit -f 1");  // 512 or 1024 bytes, by the shell's unit
    ASSERT_NO_FATAL_FAILURE(start());
    // The real program alone from here: the twin would save and print.
    session().type("F");
    ASSERT_TRUE(session().waitForText("SELECT A FILE")) << session().capture();
    session().answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectRecoveryScreen());
    session().keys({"Enter"});
    ASSERT_TRUE(session().waitForText("INPUT first letter")) << session().capture();
    EXPECT_EQ(Names(sessionDirectory()).count("SMITH.TAX"), 0u);
    for (const std::string& name : Names(sessionDirectory()))
        EXPECT_EQ(name.rfind(".saving-", 0), std::string::npos) << name << " left behind";

    session().type("T");
    ASSERT_NO_FATAL_FAILURE(expectRecoveryScreen());
    EXPECT_LE(fs::file_size(sessionDirectory() / "LPT1.PRN"), 1024u);
    session().keys({"Enter"});
    ASSERT_TRUE(session().waitForText("INPUT first letter")) << session().capture();

    ASSERT_EQ(::kill(session().programPid(), SIGXFSZ), 0);
    session().type("R");
    ASSERT_TRUE(session().waitForText(LeaveQuestion)) << "SIGXFSZ ended the program:\n" << session().capture();
    session().answer("YES");
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << session().capture();
    EXPECT_EQ(*status, 0);
    expectTerminalRestored();
}

// A printer whose reader holds LPT1.PRN open and never reads, its pipe full
// after one page of memory: the printout fails within 15 seconds.
TEST_F(Session, PrinterThatTakesNothingFailsThePrintoutWithinFifteenSeconds) {
    const fs::path printer = sessionDirectory() / "LPT1.PRN";
    ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);
    const int reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    ASSERT_NO_FATAL_FAILURE(start());
    session().type("T");  // the real program alone: the twin's printer takes everything
    ASSERT_NO_FATAL_FAILURE(expectRecoveryScreen(std::chrono::seconds(15)));
    session().keys({"Enter"});
    EXPECT_TRUE(session().waitForText("INPUT first letter")) << session().capture();
    ::close(reader);
}

// A file of 1 GiB of zero bytes, made sparse: the load fails with the
// recovery screen, and the program's memory does not grow with the file.
TEST_F(Session, LoadOfAHugeFileFailsWithoutItsMemoryGrowing) {
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()}) {
        std::ofstream(directory / "ZEROS.TAX") << "";
        fs::resize_file(directory / "ZEROS.TAX", std::uintmax_t{1} << 30);
    }
    ASSERT_NO_FATAL_FAILURE(start());
    const int pid = session().programPid();
    const long before = PeakMemoryKiB(pid);
    ASSERT_GT(before, 0);
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog"));
    answer("ZEROS");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the recovery screen"));
    ASSERT_NO_FATAL_FAILURE(expectRecoveryScreen());
    EXPECT_LT(PeakMemoryKiB(pid) - before, 64 * 1024) << "KiB more than before the load";
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the failure"));
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// Names that would clear the screen and set the window title if their bytes
// reached the terminal; the listing must show "?" for their control bytes.
TEST_F(Session, EscapeSequencesInFileNamesReachTheTerminalAsGlyphsOnly) {
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()}) {
        std::ofstream(directory / "\x1b[2J\x1b[H.TAX") << "";
        std::ofstream(directory / "\x1b]2;HACKED\x07.TAX") << "";
    }
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string title = session().format("pane_title");
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the listing of the two names"));
    EXPECT_NE(session().capture().find("?[2J?[H"), std::string::npos) << session().capture();
    EXPECT_EQ(session().format("pane_title"), title);
    EXPECT_EQ(session().format("alternate_on"), "1");
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after an empty answer"));
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

// --- The open return, corrections and forgiving keys ------------------------

const Key Backspace{"BSpace", OrdinaryKey('\b')};
const Key CtrlCKey{"C-c", OrdinaryKey(CtrlC)};

struct EditingCase {
    const char* name;
    const char* term;
    bool colour;
    bool eightColours;
};

class Editing : public Session, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(Editing, RowTwentyFourBackspaceLeadingMinusAndForgivingKeys) {
    const EditingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.term, c.colour, c.eightColours));
    EXPECT_EQ(session().row(24), "FILE: NEW RETURN" + std::string(64, ' '));

    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
    type("1");
    press(Down);
    type("1");
    press(Down);
    type("21590");
    press(Backspace, 2);
    type("00");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the wages corrected with Backspace"));
    EXPECT_EQ(twinState().taxReturn.values[Form1040::Line7], 21500);
    EXPECT_EQ(session().row(24).substr(0, 36), "FILE: NEW RETURN  CHANGED, NOT SAVED");
    press(Down);
    type("-500");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("a leading minus"));
    EXPECT_EQ(twinState().taxReturn.values[Form1040::Line8B], -500);
    press(CtrlCKey);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after Ctrl+C on the page"));

    type("f");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog by a lower-case f"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the save"));
    EXPECT_EQ(session().row(24), "FILE: SMITH.TAX" + std::string(65, ' '));
    EXPECT_TRUE(fs::exists(sessionDirectory() / "SMITH.TAX"));

    press(F1);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("help over the menu"));
    type("1");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("help topic 1"));
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after help"));

    type("z");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the zero question of a saved return"));
    EXPECT_EQ(session().row(11), std::string(80, ' '));
    press(Esc);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after Esc"));

    ASSERT_NO_FATAL_FAILURE(openPage("c", "SCHEDULE C"));
    type("5");
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    type("r");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the leave question of a changed return"));
    EXPECT_EQ(session().row(11).substr(39), "THE RETURN HAS CHANGES THAT ARE NOT SAVED");
    answer(" yes ");
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << session().capture();
    EXPECT_EQ(*status, 0);
    expectTerminalRestored();
}

const Key CtrlRKey{"C-r", OrdinaryKey('\x12')};
const Key F2{"F2", ExtendedKey(ScanCode::F2)};

// Undo and redo, go to and find, F2, and the questions before a return is
// replaced or dropped, on the real binary.
TEST_P(Editing, UndoGoToFindAndTheQuestionsThatKeepAReturn) {
    const EditingCase& c = GetParam();
    const std::string jones = ReturnFileText(LineValues{});
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()})
        std::ofstream(directory / "JONES.TAX", std::ios::binary) << jones;
    ASSERT_NO_FATAL_FAILURE(start(c.term, c.colour, c.eightColours));

    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
    press(Down, 2);
    type("21500");
    press(Down);
    type("u");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the wages undone"));
    EXPECT_EQ(session().row(24).substr(0, 25), "UNDONE: LINE 7 WAGES 0.00");
    press(CtrlRKey);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the wages redone"));
    EXPECT_EQ(session().row(24).substr(0, 30), "REDONE: LINE 7 WAGES 21,500.00");
    EXPECT_EQ(twinState().taxReturn.values[Form1040::Line7], 21500);

    type("g");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the go-to question"));
    EXPECT_EQ(session().row(25).substr(0, 12), "GO TO LINE: ");
    answer("sch_a_5");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("Schedule A line 5, gone to"));
    type("/");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the find question"));
    answer("wages");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("Schedule C line 27, found"));
    type("n");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("Schedule E line 18, found again"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    type("F");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
    answer("JONES");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the replace question"));
    EXPECT_EQ(session().row(19).substr(19, 38), "JONES.TAX EXISTS. REPLACE IT? (YES/NO)");
    answer("no");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the name asked again"));
    press(Esc);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu, nothing replaced"));
    EXPECT_EQ(ReadFile(sessionDirectory() / "JONES.TAX"), jones);
    type("F");
    answer("JONES");
    answer("yes");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the replace"));
    EXPECT_EQ(ReadFile(sessionDirectory() / "JONES.TAX"), ReturnFileText(twinState().taxReturn.values));

    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1 again"));
    type("5");
    press(F2);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("saved from the page with F2"));
    EXPECT_EQ(session().row(24).substr(0, 18), "SAVED AS JONES.TAX");
    type("3");
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the load dialog of a changed return"));
    EXPECT_EQ(session().row(19).substr(39), "THE RETURN HAS CHANGES THAT ARE NOT SAVED");
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu, the return kept"));
    EXPECT_EQ(twinState().taxReturn.values[Form1040::FilingStatusCode], 3);
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

INSTANTIATE_TEST_SUITE_P(Sessions, Editing,
                         ::testing::Values(EditingCase{"xterm_256color_colour", "xterm-256color", true, false},
                                           EditingCase{"xterm_256color_monochrome", "xterm-256color", false, false},
                                           EditingCase{"linux_colour", "linux", true, true},
                                           EditingCase{"linux_monochrome", "linux", false, true}),
                         [](const ::testing::TestParamInfo<EditingCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// '?' on a form page: the window over the page, the arrows to the next
// line's explanation, and the page as it was once Esc closes it, with the
// cursor on its line (the next digit goes there).
class Explaining : public Session, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(Explaining, QuestionMarkOpensTheWindowAndEscGivesThePageBack) {
    const EditingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.term, c.colour, c.eightColours));
    ASSERT_NO_FATAL_FAILURE(typeSingleFilerWithWages());
    ASSERT_NO_FATAL_FAILURE(openPage("2", "FORM 1040 PAGE 2"));
    const std::string page = session().capture();

    type("?");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the window on line 33A"));
    EXPECT_NE(session().capture().find("FORM 1040 LINE 33A"), std::string::npos) << session().capture();
    press(Down, 4);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the window on line 37"));
    EXPECT_NE(session().capture().find("FORM 1040 LINE 37 TAXABLE INCOME = THE LARGER OF LINE 32 (21,500.00)"),
              std::string::npos)
        << session().capture();
    press(Esc);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the page after the window"));
    EXPECT_EQ(session().capture(), page);
    type("1");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("a digit on line 33A after the window"));
    EXPECT_EQ(twinState().taxReturn.values[Form1040::Line33A], 1);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
    expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Sessions, Explaining,
                         ::testing::Values(EditingCase{"xterm_256color_colour", "xterm-256color", true, false},
                                           EditingCase{"xterm_256color_monochrome", "xterm-256color", false, false},
                                           EditingCase{"linux_colour", "linux", true, true},
                                           EditingCase{"linux_monochrome", "linux", false, true}),
                         [](const ::testing::TestParamInfo<EditingCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A terminal that cannot place the cursor gets one line on standard error
// and nothing else: no escape sequence, no change to its settings.
TEST_F(Session, TerminalWithoutCursorAddressingIsRefusedBeforeAnythingIsWritten) {
    for (const std::string term : {"dumb", ""}) {
        SCOPED_TRACE("TERM=" + term);
        TmuxSession refused(TAX1989_BINARY, term, sessionDirectory());
        ASSERT_TRUE(refused.waitForText("AFTER")) << refused.capture();
        EXPECT_EQ(refused.waitForExit(), 1);
        std::string pane = refused.capture();
        pane.erase(pane.find_last_not_of('\n') + 1);
        EXPECT_EQ(pane, "tax1989: the terminal \"" + term + "\" cannot show a full screen\nAFTER");
        EXPECT_EQ(refused.ttyAfter(), refused.ttyBefore());
        EXPECT_EQ(refused.format("alternate_on"), "0");
    }
}

}  // namespace
}  // namespace tax1989
