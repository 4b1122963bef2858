// The whole program on a blocking terminal: row 24, the unsaved warnings, and the keys that forgive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchCommands.h"
#include "e2e/ProgramTwin.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "support/TestProgram.h"
#include "ui/MainMenu.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::AttributeAt;
using testing::CellsText;
using testing::Keys;
using testing::RowText;

const KeyText Enter = OrdinaryKey('\r');
const KeyText Esc = OrdinaryKey('\x1b');
const KeyText Interrupt = OrdinaryKey(CtrlC);
const KeyText Backspace = OrdinaryKey('\b');
const KeyText F1 = ExtendedKey(ScanCode::F1);
const KeyText F10 = ExtendedKey(ScanCode::F10);
const KeyText Up = ExtendedKey(ScanCode::Up);
const KeyText Down = ExtendedKey(ScanCode::Down);

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The program from start-up, in colour, on the menu, in a directory of its own.
class Flow : public ::testing::Test {
protected:
    Flow() { press({"Y\r", Enter, Enter}); }

    void press(const Keys& keys) {
        for (const KeyText& key : keys.keys) twin.press(key);
    }
    Page screen() { return twin.settled().page; }
    std::string row(int number) { return Trimmed(RowText(screen(), number)); }
    bool onMenu() { return CellsText(screen(), 6, 10, 11) == "1 OF 2 1040" && row(25).ends_with("hit ENTER"); }
    // Once the program has taken every key pressed so far.
    const LineValues& values() {
        twin.settled();
        return twin.state().taxReturn.values;
    }

    testing::TemporaryDirectory directory;
    testing::ProgramTwin twin;
};

constexpr std::string_view Changed = "  CHANGED, NOT SAVED";

TEST_F(Flow, Row24NamesTheReturnAndWhetherItIsSaved) {
    struct Step {
        const char* name;
        Keys keys;
        std::string row24;
    };
    // A new return's status is 2 once the menu has worked it; typing 1
    // changes it, typing 2 again does not.
    const Step steps[] = {
        {"a new return", "", "FILE: NEW RETURN"},
        {"typed on the form page", "11", "FILE: NEW RETURN" + std::string(Changed)},
        {"back on the menu", Enter, "FILE: NEW RETURN" + std::string(Changed)},
        {"saved", "FSMITH\r", "FILE: SMITH.TAX"},
        {"typed again", "13", "FILE: SMITH.TAX" + std::string(Changed)},
        {"taken back to what was saved", Backspace, "FILE: SMITH.TAX"},
        {"zeroed", {Enter, "ZYES\r"}, "FILE: SMITH.TAX" + std::string(Changed)},
        {"loaded", "LSMITH\r", "FILE: SMITH.TAX"},
        {"an empty file answer keeps the name", "L\r", "FILE: SMITH.TAX"},
        {"saved under another name", "Fjones\r", "FILE: jones.TAX"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        press(step.keys);
        EXPECT_EQ(row(24), step.row24);
    }
    const Page menu = screen();
    EXPECT_EQ(AttributeAt(menu, 24, 1), AttributeOf(ColourSet.MenuPrompt));
    EXPECT_EQ(AttributeAt(menu, 24, 15), AttributeOf(ColourSet.MenuPrompt));
    EXPECT_EQ(AttributeAt(menu, 24, 16), AttributeOf(ColourSet.MenuText)) << "the rest of the row";
    EXPECT_EQ(row(23), "");
    EXPECT_EQ(row(25), "               INPUT first letter  or use ARROWS and hit ENTER") << "row 25 untouched";
}

TEST_F(Flow, ALongFileNameKeepsItsEndOnTheRow) {
    const std::string name(90, 'N');
    press({"F", name.c_str(), "\r1", "5"});
    const std::string shown = row(24);
    EXPECT_EQ(shown.size(), 80u);
    EXPECT_TRUE(shown.starts_with("FILE: ...NNN")) << shown;
    EXPECT_TRUE(shown.ends_with("N.TAX" + std::string(Changed))) << shown;
    EXPECT_EQ(CellsText(screen(), 4, 30, 9), "     5.00") << "nothing scrolled";
    EXPECT_EQ(row(1), std::string(29, ' ') + "FORM 1040 PAGE 1");
}

TEST_F(Flow, LeavingAndZeroingWarnOfChangesNotSaved) {
    constexpr std::string_view Warning = "THE RETURN HAS CHANGES THAT ARE NOT SAVED";
    struct Case {
        const char* name;
        Keys question;
        const char* prompt;
    };
    const Case cases[] = {
        {"RETURN TO DOS", "R", "YES, if you saved your files? "},
        {"END", {Up, Enter}, "YES, if you saved your files? "},
        {"Ctrl+C", Interrupt, "YES, if you saved your files? "},
        {"F10", F10, "YES, if you saved your files? "},
        {"ZERO ALL VARIABLES", "Z", "YES, to zero the return? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.question);
        EXPECT_EQ(CellsText(screen(), 12, 40, static_cast<int>(std::string_view(c.prompt).size())), c.prompt);
        EXPECT_EQ(row(11), "") << "nothing changed yet";
        press("NO\r");
    }
    press({"1", "1", Enter});  // filing status 1: a change
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after a change");
        press(c.question);
        EXPECT_EQ(row(11), std::string(39, ' ') + std::string(Warning));
        EXPECT_EQ(AttributeAt(screen(), 11, 40), AttributeOf(ColourSet.ActionText));
        EXPECT_EQ(CellsText(screen(), 12, 40, static_cast<int>(std::string_view(c.prompt).size())), c.prompt);
        press("no\r");
        EXPECT_TRUE(onMenu());
        EXPECT_EQ(values()[Form1040::FilingStatusCode], 1) << "a no keeps the return";
    }
    press("FSMITH\rR");
    EXPECT_EQ(row(11), "") << "saved";
}

TEST_F(Flow, F1AtTheMenuShowsHelpAndTheMenuComesBack) {
    const Page menu = screen();
    press(F1);
    EXPECT_EQ(CellsText(screen(), 13, 22, 19), "    HELP AVAILABLE:");
    EXPECT_EQ(CellsText(screen(), 6, 10, 11), "1 OF 2 1040") << "over the menu";
    press("4");
    EXPECT_EQ(Trimmed(CellsText(screen(), 10, 6, 60)), "TO SAVE A FILE ENTER A NAME TO IDENTIFY THE DATA");
    press(Enter);
    EXPECT_TRUE(screen() == menu);
    press("c");  // the menu reads keys again: lower case takes C SCHEDULE
    EXPECT_EQ(row(1), std::string(29, ' ') + "SCHEDULE C");
}

// Esc is the empty answer at every question; Ctrl+C does what Enter or the
// empty answer does wherever it is pressed.
TEST_F(Flow, EscAndCtrlCGiveTheEmptyAnswerAndLeaveWhereEnterWould) {
    struct Case {
        const char* name;
        Keys keys;
        bool menu;  // on the menu afterwards
        const char* row1;  // else the screen's first row, trimmed
    };
    const Case cases[] = {
        {"Esc at the load question", {"L", Esc}, true, ""},
        {"Ctrl+C at the save question", {"F", Interrupt}, true, ""},
        {"Esc at the income question", {{Up, Up, Enter}, "1", Esc}, true, ""},
        {"Ctrl+C at the status question", {{Up, Up, Enter}, "21500\r", Interrupt}, true, ""},
        {"Ctrl+C at READY", {{Up, Up, Enter}, "21500\r1\r", Interrupt}, true, ""},
        {"Esc at READY asks again", {{Up, Up, Enter}, "21500\r1\r", Esc}, false, "TAXABLE INCOME OR 0 FOR MENU?"},
        {"Esc at the zero question", {"Z", Esc}, true, ""},
        {"Ctrl+C at the zero question", {"Z", Interrupt}, true, ""},
        {"Esc at the leaving question", {"R", Esc}, true, ""},
        {"Ctrl+C at the leaving question", {"R", Interrupt}, true, ""},
        {"Ctrl+C on a form page", {"A", Interrupt}, true, ""},
        {"Ctrl+C at the help topics", {"A", F1, Interrupt}, false, "                             SCHEDULE A"},
        {"Ctrl+C at the topic's question", {"A", F1, "1", Interrupt}, false, "                             SCHEDULE A"},
        {"Esc at the topic's question", {"A", F1, "1", Esc}, false, "                             SCHEDULE A"},
    };
    press({"1", "1"});
    press({Down, "3", Enter, "FSMITH\r"});
    const LineValues saved = values();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.keys);
        if (c.menu) {
            EXPECT_TRUE(onMenu()) << row(1) << "\n" << row(12);
            EXPECT_EQ(row(24), "FILE: SMITH.TAX");
        } else {
            EXPECT_EQ(row(1), c.row1);
            press(c.row1[0] == 'T' ? "0\r" : "\r");  // back to the menu
            if (!onMenu()) press(Enter);
            EXPECT_TRUE(onMenu());
        }
        EXPECT_EQ(values(), saved);
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"SMITH.TAX"}) << "no other file written";
}

TEST_F(Flow, TypedAmountsStayWhenCtrlCLeavesTheFormPage) {
    press({"C", "-500", Interrupt});
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(values()[ScheduleC::Line1], -500);
    press({"C", "21590", Backspace, Backspace, "00", Enter});
    EXPECT_EQ(values()[ScheduleC::Line1], 21500);
}

// Each entry that the recalculation changes or uses otherwise than typed is
// named on row 24, in ActionText, in place of the file part; it is found
// before the menu's own recalculation puts it right.
TEST_F(Flow, EntriesTheRecalculationCannotUseAreNamedOnRow24) {
    struct Case {
        const char* name;
        int index;
        double value;
        const char* row24;
    };
    const Case cases[] = {
        {"status 7", Form1040::FilingStatusCode, 7, "CHECK LINE 1-5 FILING STATUS"},
        {"status 0", Form1040::FilingStatusCode, 0, "CHECK LINE 1-5 FILING STATUS"},
        {"status 2.7", Form1040::FilingStatusCode, 2.7, "CHECK LINE 1-5 FILING STATUS"},
        {"25 exemptions", Form1040::ExemptionCount, 25, "CHECK LINE 6A-E EXEMPTIONS"},
        {"-1 exemption", Form1040::ExemptionCount, -1, "CHECK LINE 6A-E EXEMPTIONS"},
        {"1.5 exemptions", Form1040::ExemptionCount, 1.5, "CHECK LINE 6A-E EXEMPTIONS"},
        {"5 boxes", Form1040::Line33A, 5, "CHECK LINE 33A # BLIND 65+"},
        {"-1 box", Form1040::Line33A, -1, "CHECK LINE 33A # BLIND 65+"},
        {"age count 4", OffPage::AgeCount, 4, "CHECK LINE AGE HOW MANY +65"},
        {"applied to 1990 with nothing overpaid", Form1040::Line66, 300, "CHECK LINE 66 TO PAY 1990"},
        {"nothing to check", Form1040::Line7, 40000, "FILE: ODD.TAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineValues file{};
        file[Form1040::FilingStatusCode] = 1;
        file[Form1040::ExemptionCount] = 1;
        file[Form1040::Line7] = 40000;
        file[c.index] = c.value;
        std::ofstream("ODD.TAX", std::ios::binary) << ReturnFileText(file);
        press("LODD\r");
        EXPECT_EQ(row(24), c.row24);
        const bool warned = std::string_view(c.row24).starts_with("CHECK");
        EXPECT_EQ(AttributeAt(screen(), 24, 1), AttributeOf(warned ? ColourSet.ActionText : ColourSet.MenuPrompt));
    }
    // Typed on the form page: named at once, and still after the Esc that
    // works it as 2; the next entry of the menu finds the 2, a change.
    press({"1", "7"});
    EXPECT_EQ(row(24), "CHECK LINE 1-5 FILING STATUS");
    press(Esc);
    EXPECT_EQ(values()[Form1040::FilingStatusCode], 2);
    EXPECT_EQ(row(24), "CHECK LINE 1-5 FILING STATUS");
    press(Enter);
    EXPECT_EQ(row(24), "FILE: ODD.TAX" + std::string(Changed));
}

// The colour question answered in advance: no question is asked, and the
// screens are in the set chosen.
TEST(StartingColours, OptionsAndNoColorAnswerTheColourQuestion) {
    struct Case {
        const char* name;
        ColourOption option;
        const char* noColour;  // NO_COLOR, null when unset
        ColourChoice choice;
    };
    const Case cases[] = {
        {"nothing given", ColourOption::None, nullptr, ColourChoice::Ask},
        {"--colour", ColourOption::Colour, nullptr, ColourChoice::Colour},
        {"--mono", ColourOption::Monochrome, nullptr, ColourChoice::Monochrome},
        {"NO_COLOR", ColourOption::None, "1", ColourChoice::Monochrome},
        {"NO_COLOR empty", ColourOption::None, "", ColourChoice::Ask},
        {"--colour over NO_COLOR", ColourOption::Colour, "yes", ColourChoice::Colour},
        {"--mono and NO_COLOR", ColourOption::Monochrome, "1", ColourChoice::Monochrome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartingColours(c.option, c.noColour), c.choice);
    }
    struct ParseCase {
        std::vector<std::string_view> arguments;
        ColourOption option;
    };
    const ParseCase parses[] = {
        {{}, ColourOption::None},
        {{"--colour"}, ColourOption::Colour},
        {{"--color", "SMITH"}, ColourOption::Colour},
        {{"SMITH", "--mono"}, ColourOption::Monochrome},
        {{"--mono", "--mono"}, ColourOption::Monochrome},
    };
    for (const ParseCase& c : parses) {
        const CommandLine line = ParseCommandLine(c.arguments);
        ASSERT_NE(line.command, nullptr) << line.problem;
        EXPECT_EQ(line.command->word, "");
        EXPECT_EQ(line.colours, c.option);
    }
    EXPECT_EQ(ParseCommandLine({"--colour", "--mono"}).problem, "--colour and --mono cannot be given together");

    for (const ColourChoice choice : {ColourChoice::Colour, ColourChoice::Monochrome}) {
        testing::TestProgram program;
        program.terminal.press(Enter);  // would answer the question if it were asked
        try {
            runProgram(program.state, choice);
        } catch (const ScriptEnded&) {}
        EXPECT_TRUE(program.terminal.keys.empty()) << "the menu took the key, as item 1";
        const ColourScheme& expected = choice == ColourChoice::Colour ? ColourSet : MonochromeSet;
        EXPECT_EQ(program.state.screen.colours.MenuText, expected.MenuText);
        EXPECT_EQ(RowText(program.state.screen.console.page(NormalPage), 1), std::string(80, ' '));
    }
}

}  // namespace
}  // namespace tax1989
