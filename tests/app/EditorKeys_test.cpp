// The whole program on a blocking terminal: the replace and unsaved-load questions, undo and redo, go to and find, F2, and row 24 after printouts and at the amount cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/ProgramTwin.h"
#include "files/ReturnFile.h"
#include "model/LineCatalogue.h"
#include "model/LineNames.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "ui/Colours.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::FileBytes;
using testing::Keys;
using testing::RowText;
using testing::WriteFile;

const KeyText Enter = OrdinaryKey('\r');
const KeyText Down = ExtendedKey(ScanCode::Down);
const KeyText Up = ExtendedKey(ScanCode::Up);
const KeyText F2 = ExtendedKey(ScanCode::F2);
const KeyText CtrlR = OrdinaryKey('\x12');
const KeyText CtrlS = OrdinaryKey('\x13');

constexpr std::string_view Changed = "  CHANGED, NOT SAVED";
constexpr std::string_view UnsavedWarning = "THE RETURN HAS CHANGES THAT ARE NOT SAVED";

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// Where a catalogue row stands on its form page.
struct LinePlace {
    std::string title;
    int row = 0;
    int amountColumn = 0;
};
LinePlace PlaceOf(int index) {
    for (const FormPage& page : FormPages) {
        if (index < page.firstIndex || index > page.lastIndex) continue;
        const int position = index - page.firstIndex + 1;
        return {.title = std::string(page.title),
                .row = 3 + (position - 1) % 20 + 1,
                .amountColumn = position <= 20 ? 30 : 70};
    }
    return {};
}

// The program from start-up, in colour, on the menu, in a directory of its own.
class EditorKeys : public ::testing::Test {
protected:
    EditorKeys() { press({"Y\r", Enter, Enter}); }

    void press(const Keys& keys) {
        for (const KeyText& key : keys.keys) twin.press(key);
    }
    Page screen() { return twin.settled().page; }
    std::string row(int number) { return Trimmed(RowText(screen(), number)); }
    bool onMenu() { return CellsText(screen(), 6, 10, 11) == "1 OF 2 1040" && row(25).ends_with("hit ENTER"); }
    const EditedReturn& taxReturn() {
        twin.settled();
        return twin.state().taxReturn;
    }
    double value(int index) { return taxReturn().values[static_cast<std::size_t>(index)]; }
    // The page shown is the line's, and the cursor field stands on its amount.
    void expectCursorOn(int index) {
        const LinePlace place = PlaceOf(index);
        const Page shown = screen();
        EXPECT_EQ(Trimmed(RowText(shown, 1)), std::string(29, ' ') + place.title);
        EXPECT_EQ(AttributeAt(shown, place.row, place.amountColumn), AttributeOf(ColourSet.CursorField))
            << "row " << place.row;
    }

    testing::TemporaryDirectory directory;
    testing::ProgramTwin twin;
};

TEST_F(EditorKeys, SaveAsksBeforeReplacingAnotherReturnAndOnlyYesReplaces) {
    const std::string jones = Lines(256, " 7 ");
    WriteFile("JONES.TAX", jones);
    press("FSMITH\r");
    EXPECT_EQ(row(24), "FILE: SMITH.TAX") << "no file there: no question";
    press({"1", "5", Enter, "FSMITH\r"});
    EXPECT_TRUE(onMenu()) << "the file it was saved to: no question";
    EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(taxReturn().values));

    press("FJONES\r");
    EXPECT_EQ(row(19), std::string(19, ' ') + "JONES.TAX EXISTS. REPLACE IT? (YES/NO)");
    EXPECT_EQ(CellsText(screen(), 20, 20, 25), "SELECT A FILE ?????.TAX  ") << "the name stays in view";
    press("no\r");
    EXPECT_EQ(row(20), std::string(19, ' ') + "SELECT A FILE ?????.TAX  ?") << "the name asked again";
    EXPECT_EQ(row(19).find("EXISTS"), std::string::npos);
    press("\r");
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(FileBytes("JONES.TAX"), jones);
    EXPECT_EQ(taxReturn().currentFileName, "SMITH.TAX");

    press("FJONES\rYes\r");
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(FileBytes("JONES.TAX"), ReturnFileText(taxReturn().values));
    EXPECT_EQ(taxReturn().currentFileName, "JONES.TAX");

    // The same name, but the file no longer holds what was saved there.
    WriteFile("JONES.TAX", jones);
    press("Fjones\r");
    EXPECT_EQ(row(19), std::string(19, ' ') + "JONES.TAX EXISTS. REPLACE IT? (YES/NO)");
    press("\r\r");
    EXPECT_EQ(FileBytes("JONES.TAX"), jones) << "the empty answer is a no";
}

TEST_F(EditorKeys, ALongNameInTheReplaceQuestionKeepsItsEnd) {
    const std::string name(40, 'N');
    WriteFile(name + ".TAX", Lines(256, " 7 "));
    press({"F", name.c_str(), "\r"});
    const std::string question = row(19);
    EXPECT_EQ(question.size(), 76u) << question;
    EXPECT_TRUE(question.starts_with(std::string(19, ' ') + "...NNN")) << question;
    EXPECT_TRUE(question.ends_with("N.TAX EXISTS. REPLACE IT? (YES/NO)")) << question;
}

TEST_F(EditorKeys, LoadWarnsOfUnsavedChangesAndTheEmptyAnswerKeepsTheReturn) {
    WriteFile("JONES.TAX", Lines(256, " 7 "));
    press("L");
    EXPECT_EQ(CellsText(screen(), 19, 40, 41), std::string(41, ' ')) << "nothing changed";
    press({"\r", "1", "5", Enter, "L"});
    EXPECT_EQ(CellsText(screen(), 19, 40, 41), UnsavedWarning);
    EXPECT_EQ(AttributeAt(screen(), 19, 40), AttributeOf(ColourSet.ActionText));
    EXPECT_EQ(CellsText(screen(), 20, 20, 25), "SELECT A FILE ?????.TAX  ");
    press("\r");
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(value(Form1040::FilingStatusCode), 5);
    press("LJONES\r");
    EXPECT_EQ(value(Form1040::Line7), 7) << "the answer alone decides";
}

TEST_F(EditorKeys, UndoAndRedoOverLinesPagesZeroAndLoad) {
    WriteFile("JONES.TAX", Lines(256, " 7 "));
    const int wages = Form1040::Line7;
    const int medicine = ScheduleA::Line1A;
    // Wages typed twice, each kept as the cursor left it.
    press({"1", Down, Down, "21500", Down, Up, "25000", Down});
    press("u");
    EXPECT_EQ(row(24), "UNDONE: LINE 7 WAGES 21,500.00");
    EXPECT_EQ(value(wages), 21500);
    expectCursorOn(wages);
    press("u");
    EXPECT_EQ(row(24), "UNDONE: LINE 7 WAGES 0.00");
    press("u");
    EXPECT_EQ(row(24), "NOTHING TO UNDO");
    press(CtrlR);
    EXPECT_EQ(row(24), "REDONE: LINE 7 WAGES 21,500.00");
    EXPECT_EQ(value(wages), 21500);
    press("5");
    EXPECT_EQ(row(24), "FILE: NEW RETURN" + std::string(Changed)) << "the next change: the standing again";
    press("u");
    EXPECT_EQ(value(wages), 21500) << "the typing under way is a step of its own";
    press(CtrlR);
    EXPECT_EQ(value(wages), 5);
    press({"u", "3", Down, CtrlR});
    EXPECT_EQ(row(24), "NOTHING TO REDO") << "a new change drops what was undone";
    press({"u", Enter});

    // Another page, a zeroing and a load, all taken back from the menu.
    press({"A", "300", Enter, "ZYES\r", "LJONES\r"});
    EXPECT_EQ(taxReturn().currentFileName, "JONES.TAX");
    press("u");
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(row(24), "UNDONE: LOAD FILE JONES.TAX");
    EXPECT_EQ(taxReturn().currentFileName, "") << "the load's name goes with it";
    EXPECT_EQ(value(wages), 0);
    press("u");
    EXPECT_EQ(row(24), "UNDONE: ZERO ALL VARIABLES");
    EXPECT_EQ(value(wages), 21500);
    EXPECT_EQ(value(medicine), 300);
    press({"1", Enter});
    EXPECT_EQ(row(24), "FILE: NEW RETURN" + std::string(Changed)) << "once said, the standing again";

    // From Form 1040 page 2, the step on Schedule A: the editor goes there.
    press({"2", "u"});
    EXPECT_EQ(row(24), "UNDONE: LINE 1A MEDICINE & DOCTORS 0.00");
    expectCursorOn(medicine);
    EXPECT_EQ(value(medicine), 0);
    press({CtrlR, Enter, CtrlR, CtrlR});
    EXPECT_EQ(row(24), "REDONE: LOAD FILE JONES.TAX");
    EXPECT_EQ(taxReturn().currentFileName, "JONES.TAX");
    EXPECT_EQ(value(medicine), 7);
}

TEST_F(EditorKeys, UndoKeepsAHundredStepsAndMore) {
    const LineValues before = taxReturn().values;
    // 150 amounts typed on the first two lines of page 1 in turn, each
    // other than the line held.
    press("1");
    for (int step = 1; step <= 150; ++step) press({std::to_string(step).c_str(), step % 2 == 1 ? Down : Up});
    EXPECT_EQ(value(Form1040::ExemptionCount), 150);
    for (int step = 1; step <= 150; ++step) press("u");
    EXPECT_EQ(row(24).rfind("UNDONE: LINE", 0), 0u) << row(24);
    press("u");
    EXPECT_EQ(row(24), "NOTHING TO UNDO");
    EXPECT_EQ(taxReturn().values, before);
}

TEST_F(EditorKeys, GoToTakesANumberTextOnThePageOrAnIdentifier) {
    press({"1", "g"});
    EXPECT_EQ(row(25), "GO TO LINE:");
    press("10\r");
    expectCursorOn(Form1040::Line10);
    EXPECT_EQ(CellsText(screen(), 25, 10, 23), "ENTER to return to menu") << "the foot line back";
    press({"g", "6a-e\r"});
    expectCursorOn(Form1040::ExemptionCount);
    press({"4", "g", "sch_a_5\r"});
    expectCursorOn(ScheduleA::Line5);
    EXPECT_EQ(value(Form1040::ExemptionCount), 4) << "the typing on the line left stays";
    struct Case {
        const char* answer;
        const char* row24;
    };
    const Case cases[] = {
        {"99\r", "NO LINE 99 ON THIS PAGE OR BY THAT NAME"},
        {"f1040_99\r", "NO LINE f1040_99 ON THIS PAGE OR BY THAT NAME"},
        {"2\r", "LINE 2 1A PLUS 1B IS COMPUTED: NOTHING TO TYPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        press({"g", c.answer});
        EXPECT_EQ(row(24), c.row24);
        expectCursorOn(ScheduleA::Line5);
    }
    press({"g", "\r"});
    expectCursorOn(ScheduleA::Line5);
}

TEST_F(EditorKeys, FindGoesToTheNextLabelOnAnyPageAndWraps) {
    press({"1", "/"});
    EXPECT_EQ(row(25), "FIND:");
    press("wages\r");
    expectCursorOn(Form1040::Line7);
    EXPECT_EQ(row(24), "FILE: NEW RETURN");
    // The input lines that hold it, in menu order, then back to the first.
    const int then[] = {ScheduleC::Line27, ScheduleE::Line18, ScheduleSE::Line5};
    for (const int index : then) {
        press("n");
        expectCursorOn(index);
    }
    press("n");
    expectCursorOn(Form1040::Line7);
    EXPECT_EQ(row(24), "FIND WENT ON FROM THE FIRST PAGE");
    press({"/", "xyzzy\r"});
    EXPECT_EQ(row(24), "NOT FOUND: xyzzy");
    expectCursorOn(Form1040::Line7);
    press(Enter);
    EXPECT_TRUE(onMenu()) << "Enter leaves from the page found";
}

TEST_F(EditorKeys, F2AndCtrlSSaveFromThePage) {
    press({"1", "5", "<"});
    EXPECT_EQ(row(24), "FILE: NEW RETURN" + std::string(Changed)) << "\"<\" is no F2";
    press(F2);
    EXPECT_EQ(CellsText(screen(), 20, 20, 25), "SELECT A FILE ?????.TAX  ") << "a new return: the name is asked";
    press("SMITH\r");
    EXPECT_EQ(row(24), "SAVED AS SMITH.TAX");
    expectCursorOn(Form1040::FilingStatusCode);
    EXPECT_EQ(CellsText(screen(), 4, 30, 9), "     5.00");
    EXPECT_EQ(CellsText(screen(), 25, 10, 23), "ENTER to return to menu");
    press("3");
    EXPECT_EQ(row(24), "FILE: SMITH.TAX" + std::string(Changed));
    press(CtrlS);
    EXPECT_EQ(row(24), "SAVED AS SMITH.TAX") << "a named return: no question";
    EXPECT_EQ(FileBytes("SMITH.TAX"), ReturnFileText(taxReturn().values));
    press({Enter, "1", F2, Enter});
    EXPECT_TRUE(onMenu());
    press(F2);
    EXPECT_EQ(row(24), "SAVED AS SMITH.TAX") << "at the menu as well";
}

TEST_F(EditorKeys, PrintoutsAndTheAmountCapSayWhatHappened) {
    press("T");
    EXPECT_TRUE(onMenu());
    EXPECT_EQ(row(24), "PRINTED 9 PAGES TO LPT1.PRN");
    press("V");
    EXPECT_EQ(row(24), "PRINTED 256 LINES TO LPT1.PRN");
    press({"1", Enter});
    EXPECT_EQ(row(24), "FILE: NEW RETURN");

    press({"1", Down, Down, "99999"});
    const int bells = twin.settled().bellsRung;
    press("9");
    EXPECT_EQ(twin.settled().bellsRung, bells) << "999,999 is still within";
    press("9");
    EXPECT_EQ(twin.settled().bellsRung, bells + 1);
    EXPECT_EQ(row(24), "AMOUNTS STOP AT 999,999.99");
    EXPECT_EQ(AttributeAt(screen(), 24, 1), AttributeOf(ColourSet.ActionText));
    EXPECT_EQ(value(Form1040::Line7), 999999);
    press(".99");
    EXPECT_EQ(twin.settled().bellsRung, bells + 1);
    EXPECT_EQ(row(24), "FILE: NEW RETURN" + std::string(Changed));
    EXPECT_EQ(CellsText(screen(), 6, 30, 9), "999999.99");
}

}  // namespace
}  // namespace tax1989
