// Whole sessions of the real program in tmux: every screen compared with the same program run in-process.
//
// Each session types into the real binary on a tmux pane and, key for key,
// into a twin of the program on a blocking terminal in this process. After
// each step the pane (text, colours and cursor) must come to show exactly
// the twin's screen; files, printer bytes, the exit status and the terminal
// left behind are checked on the real program's side.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/ProgramTwin.h"
#include "files/ReturnFile.h"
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

// Plain captures drop the blanks at the ends of rows.
constexpr const char* ColourQuestion = "YES, FOR COLOR MONITOR?";
constexpr const char* LeaveQuestion = "YES, if you saved your files?";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    const LineCatalogue& catalogue = testing::LoadedProgram().catalogue;
    int downs = -1;
    for (int line = page.firstIndex; line <= index; ++line)
        if (catalogue[line].computed == 0) ++downs;
    return downs;
}

// The heading's date and time ("04-15-1990   09:05:07"), which the real
// clock fills, each replaced by the same mask.
std::string MaskDateAndTime(std::string printed) {
    constexpr std::string_view Shape = "00-00-0000   00:00:00";
    constexpr std::string_view Mask = "MM-DD-YYYY   HH:MM:SS";
    const auto fits = [&](std::size_t at) {
        for (std::size_t i = 0; i < Shape.size(); ++i) {
            const char c = printed[at + i];
            if (Shape[i] == '0' ? (c < '0' || c > '9') : c != Shape[i]) return false;
        }
        return true;
    };
    for (std::size_t at = 0; at + Shape.size() <= printed.size(); ++at)
        if (fits(at)) printed.replace(at, Mask.size(), Mask);
    return printed;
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
        session_ = std::make_unique<TmuxSession>(TAX1989_BINARY, term, sessionDirectory_.path());
        ASSERT_TRUE(session_->waitForText(ColourQuestion)) << session_->capture();
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the colour question"));
        answer(colour ? "YES" : "NO");
        press(Enter);
        press(Enter);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the first menu"));
    }

    void press(const Key& key) {
        session_->keys({key.tmuxName});
        twin_.press(key.key);
    }
    void press(const Key& key, int times) {
        for (int i = 0; i < times; ++i) press(key);
    }
    void type(const std::string& text) {
        session_->type(text);
        for (char c : text) twin_.press(OrdinaryKey(c));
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
        ASSERT_TRUE(same) << where << ":\n" << differences << "pane:\n" << session_->capture() << "expected:\n"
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
    RecalculateReturn(expected, testing::LoadedProgram().taxTables);

    ASSERT_NO_FATAL_FAILURE(openPage("2", "FORM 1040 PAGE 2"));
    // Line 37, taxable income, at position 6 (row 9).
    EXPECT_NE(session().row(9).find(FormatTemplate("######.##", {expected[38]})), std::string::npos)
        << session().row(9);
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    ASSERT_NO_FATAL_FAILURE(openPage("S", "SCHEDULE SE"));
    // Line 9, the tax, at position 8 (row 11).
    EXPECT_NE(session().row(11).find(FormatTemplate("######.##", {expected[242]})), std::string::npos)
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
    EXPECT_EQ(saved, ReturnFileText(twinState().values));
    EXPECT_NE(saved.find("\r\n 21500 \r\n"), std::string::npos);

    type("Z");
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
    press(Down, DownsTo(FormPages[1], 57));  // line 56, tax withheld
    type("2800");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("FORM 1040 PAGE 2 line 56 typed"));
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    type("F");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the save dialog"));
    answer("SMITH");
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after the save"));

    const std::string expected = MaskDateAndTime(GoldenPrinterBytes("printed_return.prn")) +
                                 GoldenPrinterBytes("variable_list.prn");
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
    for (const Question& q : {Question{"25000", "1", 25000, 1}, Question{"75000", "2", 75000, 2},
                              Question{"49999.5", "4", 49999.5, 4}}) {
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the income question"));
        answer(q.income);
        answer(q.status);
        ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the tax of " + q.income));
        const double tax = TaxOnIncome(q.incomeValue, q.statusValue, 0, testing::LoadedProgram().taxTables);
        EXPECT_EQ(session().row(12).substr(29, 8 + PlainNumberText(tax).size()),
                  "TAX IS " + PlainNumberText(tax) + " ")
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
    EXPECT_EQ(twinState().values[3], 215007);
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

struct SignalCase {
    const char* name;
    int signal;
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) { return out << c.name; }

class Signals : public Session, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Signals, EndTheProgramAndGiveTheTerminalBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openPage("1", "FORM 1040 PAGE 1"));
    const int pid = session().programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, GetParam().signal), 0);
    const std::optional<int> status = session().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running after " << GetParam().name << ":\n" << session().capture();
    EXPECT_EQ(*status, 128 + GetParam().signal) << "ended by the signal's own action";
    expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Sessions, Signals,
                         ::testing::Values(SignalCase{"SIGHUP", SIGHUP}, SignalCase{"SIGTERM", SIGTERM}),
                         [](const ::testing::TestParamInfo<SignalCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Names that would clear the screen and set the window title if their bytes
// reached the terminal; the listing must show them as glyphs.
TEST_F(Session, EscapeSequencesInFileNamesReachTheTerminalAsGlyphsOnly) {
    for (const fs::path& directory : {sessionDirectory(), twinDirectory()}) {
        std::ofstream(directory / "\x1b[2J\x1b[H.TAX") << "";
        std::ofstream(directory / "\x1b]2;HACKED\x07.TAX") << "";
    }
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string title = session().format("pane_title");
    type("L");
    ASSERT_NO_FATAL_FAILURE(expectListingShowsTwin("the listing of the two names"));
    EXPECT_NE(session().capture().find("\u2190[2J\u2190[H"), std::string::npos) << session().capture();
    EXPECT_EQ(session().format("pane_title"), title);
    EXPECT_EQ(session().format("alternate_on"), "1");
    press(Enter);
    ASSERT_NO_FATAL_FAILURE(expectPaneShowsTwin("the menu after an empty answer"));
    ASSERT_NO_FATAL_FAILURE(leaveWithYes());
}

}  // namespace
}  // namespace tax1989
