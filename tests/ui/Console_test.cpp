// The console's page model on a scripted terminal: wrap, scrolling, pages, keys and answer lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestProgram.h"
#include "ui/Console.h"
#include "support/ScriptedTerminal.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;
using testing::RowText;

std::string Padded(std::string text) {
    text.resize(PageColumns, ' ');
    return text;
}

// Lets a test write single characters, without the room check of writeText.
class CharacterConsole : public Console {
public:
    using Console::Console;
    void put(std::string_view characters) {
        for (char c : characters) putCharacter(static_cast<unsigned char>(c));
    }
};

struct ConsoleTest : ::testing::Test {
    ScriptedTerminal terminal;
    CharacterConsole console{terminal};

    const Page& shown() const { return console.page(console.activePage()); }
    void put(std::string_view characters) { console.put(characters); }

    // Rows 1..25 each filled with one letter, 'A' on row 1.
    void fillRows() {
        for (int row = 1; row <= PageRows; ++row) {
            console.placeCursor(row, 1);
            put(std::string(PageColumns, static_cast<char>('A' + row - 1)));
        }
    }
};

TEST_F(ConsoleTest, StartsOnPageZeroInWhiteOnBlack) {
    EXPECT_EQ(console.activePage(), 0);
    EXPECT_EQ(console.visiblePage(), 0);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
    put("X");
    EXPECT_EQ(AttributeAt(shown(), 1, 1), StartingAttribute);
}

TEST_F(ConsoleTest, WrapWaitsForTheNextCharacter) {
    console.placeCursor(3, 79);
    put("XY");
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 81);
    console.placeCursor(10, 1);
    put("Z");
    EXPECT_EQ(RowText(shown(), 4), Padded(""));

    console.placeCursor(3, 80);
    put("PQ");
    EXPECT_EQ(CellsText(shown(), 3, 80, 1), "P");
    EXPECT_EQ(CellsText(shown(), 4, 1, 1), "Q");
}

TEST_F(ConsoleTest, LastCellOfRow25ScrollsNothing) {
    fillRows();
    console.placeCursor(25, 80);
    put("#");
    console.placeCursor(1, 1);
    EXPECT_EQ(RowText(shown(), 1), std::string(80, 'A'));
    EXPECT_EQ(RowText(shown(), 25), std::string(79, 'Y') + "#");
    console.placeCursor(25, 80);
    put("#");
    console.present();
    EXPECT_EQ(terminal.lastFrame.cursorRow, 25);
    EXPECT_EQ(terminal.lastFrame.cursorColumn, 80);  // the pending wrap shows at column 80
}

TEST_F(ConsoleTest, LineEndOnRow24ScrollsRowsOneTo24Only) {
    fillRows();
    console.setColours(ColourSet.MenuText);
    console.placeCursor(24, 5);
    console.writeText("", true);
    EXPECT_EQ(RowText(shown(), 1), std::string(80, 'B'));
    EXPECT_EQ(RowText(shown(), 23), std::string(80, 'X'));
    EXPECT_EQ(RowText(shown(), 24), Padded(""));
    EXPECT_EQ(AttributeAt(shown(), 24, 1), AttributeOf(ColourSet.MenuText));
    EXPECT_EQ(RowText(shown(), 25), std::string(80, 'Y'));
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 1);

    // A wrap out of row 24 scrolls the same way.
    console.placeCursor(24, 80);
    put("12");
    EXPECT_EQ(CellsText(shown(), 23, 80, 1), "1");
    EXPECT_EQ(CellsText(shown(), 24, 1, 1), "2");
    EXPECT_EQ(RowText(shown(), 25), std::string(80, 'Y'));
}

TEST_F(ConsoleTest, LineEndOnRow25StaysOnRow25) {
    fillRows();
    console.placeCursor(25, 10);
    console.writeText("", true);
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(RowText(shown(), 1), std::string(80, 'A'));
    EXPECT_EQ(RowText(shown(), 25), std::string(80, 'Y'));
}

TEST_F(ConsoleTest, RoomCheckAndTabbingOnTheScreen) {
    console.placeCursor(2, 75);
    console.writeText("SIXTY!", false);  // exactly the six columns left
    console.writeText("NEXT", false);  // no room at the pending wrap
    EXPECT_EQ(CellsText(shown(), 2, 75, 6), "SIXTY!");
    EXPECT_EQ(CellsText(shown(), 3, 1, 4), "NEXT");

    console.tabTo(10);
    console.writeNumber(12.5, false);
    EXPECT_EQ(CellsText(shown(), 3, 1, 16), "NEXT      12.5  ");
    EXPECT_EQ(console.cursorColumn(), 16);
    console.tabTo(5);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentColoursOnTheActivePage) {
    console.placeCursor(5, 5);
    put("OLD");
    ASSERT_TRUE(console.showPages(1, 0));
    console.setColours(ColourSet.ActionText);
    console.clearScreen();
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
    const std::uint8_t redBackground = AttributeOf(ColourSet.ActionText);
    EXPECT_EQ(AttributeAt(console.page(1), 1, 1), redBackground);
    EXPECT_EQ(AttributeAt(console.page(1), 25, 80), redBackground);
    EXPECT_EQ(CellsText(console.page(0), 5, 5, 3), "OLD");
    EXPECT_EQ(AttributeAt(console.page(0), 1, 1), StartingAttribute);
}

TEST_F(ConsoleTest, PagesAreWrittenShownAndCopiedApart) {
    ASSERT_TRUE(console.showPages(2, 1));
    console.setColours(ColourSet.MenuHighlight);
    put("HELP");
    EXPECT_EQ(CellsText(console.page(2), 1, 1, 4), "HELP");
    EXPECT_EQ(CellsText(console.page(1), 1, 1, 4), "    ");

    terminal.press(OrdinaryKey('x'));
    EXPECT_EQ(console.readKey(), OrdinaryKey('x'));
    EXPECT_EQ(terminal.lastFrame.page, &console.page(1));
    EXPECT_EQ(terminal.lastFrame.border, ColourSet.MenuHighlight.border);
    EXPECT_FALSE(terminal.lastFrame.cursorVisible);

    console.copyPage(2, 3);
    EXPECT_EQ(console.page(3), console.page(2));
    EXPECT_EQ(AttributeAt(console.page(3), 1, 1), AttributeOf(ColourSet.MenuHighlight));
    EXPECT_EQ(AttributeAt(console.page(3), 1, 1) & 0x80, 0x80);  // blinking foreground 17

    EXPECT_FALSE(console.showPages(4, 1));
    EXPECT_FALSE(console.showPages(1, -1));
    EXPECT_EQ(console.activePage(), 2);
    EXPECT_EQ(console.visiblePage(), 1);
}

TEST(SinglePageConsole, OffersPageZeroOnly) {
    ScriptedTerminal terminal;
    Console console(terminal, 1);
    EXPECT_EQ(console.pageCount(), 1);
    EXPECT_FALSE(console.showPages(1, 1));
    EXPECT_FALSE(console.showPages(0, 1));
    EXPECT_EQ(console.activePage(), 0);
    EXPECT_EQ(console.visiblePage(), 0);
    EXPECT_TRUE(console.showPages(0, 0));
}

TEST_F(ConsoleTest, ReadKeyEchoesNothing) {
    console.placeCursor(7, 7);
    terminal.press({OrdinaryKey('a'), ExtendedKey(ScanCode::Up)});
    EXPECT_EQ(console.readKey(), OrdinaryKey('a'));
    EXPECT_EQ(console.readKey(), ExtendedKey(ScanCode::Up));
    EXPECT_EQ(console.cursorRow(), 7);
    EXPECT_EQ(console.cursorColumn(), 7);
    EXPECT_EQ(RowText(shown(), 7), Padded(""));
    EXPECT_EQ(terminal.presentCount, 2);
    EXPECT_THROW(console.readKey(), ScriptEnded);
}

const KeyText BackspaceKey = OrdinaryKey('\b');

struct TextAnswerCase {
    const char* name;
    std::vector<KeyText> keys;  // Enter is added
    std::string expected;
};

std::vector<KeyText> Typed(std::string_view characters) {
    std::vector<KeyText> keys;
    for (char c : characters) keys.push_back(OrdinaryKey(c));
    return keys;
}

std::vector<KeyText> Joined(std::initializer_list<std::vector<KeyText>> parts) {
    std::vector<KeyText> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

TEST_F(ConsoleTest, TextAnswersTaken) {
    const TextAnswerCase cases[] = {
        {"surrounding blanks dropped", Typed("   SMITH JOHN  "), "SMITH JOHN"},
        {"empty line", {}, ""},
        {"quoted text keeps its comma", Typed("\"SMITH, JOHN\""), "SMITH, JOHN"},
        {"quoted text keeps its blanks", Typed("  \"  A  \"  "), "  A  "},
        {"quote left open runs to the end", Typed("\"OPEN, END"), "OPEN, END"},
        {"quote inside unquoted text", Typed("5\" DISK"), "5\" DISK"},
        {"backspace removes the last character", Typed("YEX\bS"), "YES"},
        {"delete key as backspace", Typed("AB\x7f"), "A"},
        {"backspace on an empty answer", Typed("\b\bOK"), "OK"},
        {"extended keys ignored",
         Joined({Typed("A"), {ExtendedKey(ScanCode::PageDown), ExtendedKey(ScanCode::F5)}, Typed("B")}), "AB"},
        {"control characters ignored",
         Typed("A\tB\x02"
               "C"),
         "ABC"},
        {"clicks ignored", Joined({Typed("A"), {MouseClickKey(1, 1)}, Typed("B")}), "AB"},
        {"a code page 437 byte kept as its character", Typed("CAF\x82"), "CAF\xc3\xa9"},
        {"typed characters kept in UTF-8", {CharacterKey(U'\u00fc'), CharacterKey(U'\u20ac')}, "\xc3\xbc\xe2\x82\xac"},
        {"backspace removes a whole character",
         {CharacterKey(U'\u00fc'), CharacterKey(U'\u20ac'), BackspaceKey},
         "\xc3\xbc"},
    };
    for (const TextAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal keys;
        Console answerConsole(keys);
        for (const KeyText& key : c.keys) keys.press(key);
        keys.press(OrdinaryKey('\r'));
        EXPECT_EQ(answerConsole.askText("NAME"), c.expected);
        EXPECT_TRUE(keys.keys.empty());
    }
}

// The keys that edit an answer in place: each case types at row 5 after
// "Q? " (the answer from column 4), and shows the answer, its rows and the
// cursor as the frame before Enter had them.
TEST_F(ConsoleTest, AnswerLineEditingKeys) {
    const KeyText left = ExtendedKey(ScanCode::Left), right = ExtendedKey(ScanCode::Right);
    const KeyText home = ExtendedKey(ScanCode::Home), end = ExtendedKey(ScanCode::End);
    const KeyText del = ExtendedKey(ScanCode::Delete);
    const std::string eighty(80, 'x');
    struct Case {
        const char* name;
        std::vector<KeyText> keys;  // Enter is added
        std::string answer;
        std::string row5;
        int cursorColumn;
        std::string row6 = "";
        int cursorRow = 5;
    };
    const Case cases[] = {
        {"Left Left and a key insert", Joined({Typed("ABC"), {left, left}, Typed("X")}), "AXBC", "Q? AXBC", 6},
        {"Home and a key insert at the start", Joined({Typed("BC"), {home}, Typed("A")}), "ABC", "Q? ABC", 5},
        {"Ctrl+A and Ctrl+E go to the ends",
         Typed("B\x01"
               "A\x05"
               "C"),
         "ABC", "Q? ABC", 7},
        {"End after Home", Joined({Typed("AB"), {home, end}, Typed("C")}), "ABC", "Q? ABC", 7},
        {"Right at the end and Left at the start stay", Joined({Typed("B"), {right, home, left}, Typed("A")}), "AB",
         "Q? AB", 5},
        {"Delete takes the character under the cursor", Joined({Typed("ABC"), {home, del}}), "BC", "Q? BC", 4},
        {"Delete at the end does nothing", Joined({Typed("AB"), {del}}), "AB", "Q? AB", 6},
        {"Backspace takes the character before the cursor", Joined({Typed("ABC"), {left}, Typed("\b")}), "AC", "Q? AC",
         5},
        {"Backspace at the start does nothing", Joined({Typed("AB"), {home}, Typed("\b")}), "AB", "Q? AB", 4},
        {"Ctrl+U takes all before the cursor", Joined({Typed("SMITH JOHN"), {left, left, left, left}, Typed("\x15")}),
         "JOHN", "Q? JOHN", 4},
        {"Ctrl+W takes the word before and its blanks", Typed("OLD NAME  \x17X"), "OLD X", "Q? OLD X", 9},
        {"Ctrl+W twice takes two words", Typed("A B\x17\x17"), "", "Q?", 4},
        {"a click on a character puts the cursor there", Joined({Typed("ABCD"), {MouseClickKey(5, 5)}, Typed("X")}),
         "AXBCD", "Q? AXBCD", 6},
        {"a click just past the end puts it at the end", Joined({Typed("AB"), {home, MouseClickKey(5, 6)}, Typed("C")}),
         "ABC", "Q? ABC", 7},
        {"a click beyond the answer is ignored", Joined({Typed("AB"), {home, MouseClickKey(5, 20)}, Typed("C")}), "CAB",
         "Q? CAB", 5},
        {"a character beyond ASCII moves whole", Joined({{CharacterKey(U'\u00fc')}, {home}, Typed("A")}), "A\u00fc",
         "Q? A\x81", 5},
        {"an insertion runs on across the row end", Joined({Typed(eighty), {home}, Typed("AB")}), "AB" + eighty,
         "Q? AB" + std::string(75, 'x'), 6, std::string(5, 'x')},
        {"a deletion pulls the next row's characters back", Joined({Typed(eighty), {home, del, del, left}}),
         std::string(78, 'x'), "Q? " + std::string(77, 'x'), 4, std::string(1, 'x')},
        {"the cursor follows onto the wrapped row", Joined({Typed(eighty), {left}}), eighty,
         "Q? " + std::string(77, 'x'), 3, std::string(3, 'x'), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal keys;
        Console answerConsole(keys);
        answerConsole.placeCursor(5, 1);
        for (const KeyText& key : c.keys) keys.press(key);
        keys.press(OrdinaryKey('\r'));
        EXPECT_EQ(answerConsole.askText("Q"), c.answer);
        EXPECT_EQ(RowText(answerConsole.page(0), 5), Padded(c.row5));
        EXPECT_EQ(RowText(answerConsole.page(0), 6), Padded(c.row6));
        EXPECT_TRUE(keys.lastFrame.cursorVisible);
        EXPECT_EQ(keys.lastFrame.cursorRow, c.cursorRow);
        EXPECT_EQ(keys.lastFrame.cursorColumn, c.cursorColumn);
    }
}

// A full answer refuses an insertion as it refuses typing at its end.
TEST_F(ConsoleTest, AFullAnswerRefusesAnInsertion) {
    terminal.type(std::string(MaxAnswerLength, 'x'));
    terminal.press(ExtendedKey(ScanCode::Home));
    terminal.answer("Y");
    EXPECT_EQ(console.askText(""), std::string(MaxAnswerLength, 'x'));
}

// F1 in an answer shows the keys that work there over the screen; the key
// that closes the window is taken, and the screen and answer come back.
TEST_F(ConsoleTest, F1ShowsTheAnswerKeysUntilAnyKey) {
    console.placeCursor(5, 1);
    terminal.type("AB");
    terminal.press(ExtendedKey(ScanCode::F1));
    terminal.type("Z");  // closes the window only
    terminal.answer("C");
    EXPECT_EQ(console.askText("Q"), "ABC");
    EXPECT_EQ(RowText(shown(), 5), Padded("Q? ABC"));
    for (int row = 1; row <= PageRows; ++row)
        if (row != 5 && row != 6) {
            EXPECT_EQ(RowText(shown(), row), Padded("")) << row;
        }
}

// Esc and Ctrl+C end an answer line at once with the empty answer, for text
// and number questions alike; only Ctrl+C is told apart afterwards.
TEST_F(ConsoleTest, EscAndCtrlCGiveTheEmptyAnswer) {
    struct Case {
        const char* name;
        std::vector<KeyText> keys;
        bool interrupted;
    };
    const Case cases[] = {
        {"Esc on an empty line", Typed("\x1b"), false},
        {"Esc after typing", Typed("SMITH\x1b"), false},
        {"Ctrl+C after typing", Typed("12\x03"), true},
        {"Enter after typing", Typed("7\r"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool number : {false, true}) {
            ScriptedTerminal keys;
            Console answerConsole(keys);
            for (const KeyText& key : c.keys) keys.press(key);
            keys.press(OrdinaryKey('Q'));  // must stay unread
            const bool typedAnswer = c.keys.back() == OrdinaryKey('\r');
            if (number)
                EXPECT_EQ(answerConsole.askNumber("AMOUNT"), typedAnswer ? 7 : 0);
            else
                EXPECT_EQ(answerConsole.askText("NAME"), typedAnswer ? "7" : "");
            EXPECT_EQ(answerConsole.answerInterrupted(), c.interrupted);
            EXPECT_EQ(keys.keys.size(), 1u);
            EXPECT_EQ(answerConsole.cursorRow(), 2) << "the line is ended";
        }
    }
}

TEST_F(ConsoleTest, AnswerLineEchoAndCursor) {
    console.placeCursor(5, 10);
    terminal.type("AB\bC");
    EXPECT_THROW(console.askText("NAME"), ScriptEnded);
    EXPECT_EQ(RowText(shown(), 5), Padded("         NAME? AC"));
    EXPECT_TRUE(terminal.lastFrame.cursorVisible);
    EXPECT_EQ(terminal.lastFrame.cursorRow, 5);
    EXPECT_EQ(terminal.lastFrame.cursorColumn, 18);

    console.placeCursor(8, 1);
    terminal.answer("X");
    EXPECT_EQ(console.askText("Q"), "X");
    EXPECT_EQ(console.cursorRow(), 9);
    EXPECT_EQ(console.cursorColumn(), 1);
    terminal.press(OrdinaryKey('k'));
    console.readKey();
    EXPECT_FALSE(terminal.lastFrame.cursorVisible);

    // The screen shows code page 437: "?" for a character it lacks, and
    // Backspace takes one cell for one character, however many bytes.
    console.placeCursor(12, 1);
    terminal.type("M\u00fc\u20ac\u00c4\b");
    EXPECT_THROW(console.askText("Q"), ScriptEnded);
    EXPECT_EQ(RowText(shown(), 12), Padded("Q? M\x81?"));
}

TEST_F(ConsoleTest, PromptTakesTheRoomCheck) {
    console.placeCursor(3, 75);
    terminal.answer("");
    console.askText("READY");
    EXPECT_EQ(CellsText(shown(), 3, 75, 6), "READY ");  // "READY" fits; "? " does not
    EXPECT_EQ(RowText(shown(), 4), Padded("? "));
    EXPECT_EQ(console.cursorRow(), 5);
}

TEST_F(ConsoleTest, RefusedTextAnswerAsksAgain) {
    console.placeCursor(5, 1);
    terminal.answer("SMITH, JOHN");
    terminal.answer("\"SMITH\" JR");
    terminal.answer("SMITH");
    EXPECT_EQ(console.askText("NAME"), "SMITH");
    EXPECT_EQ(RowText(shown(), 5), Padded("NAME? SMITH, JOHN"));
    EXPECT_EQ(RowText(shown(), 6), Padded(""));
    EXPECT_EQ(RowText(shown(), 7), Padded("Redo from start"));
    EXPECT_EQ(RowText(shown(), 8), Padded("NAME? \"SMITH\" JR"));
    EXPECT_EQ(RowText(shown(), 10), Padded("Redo from start"));
    EXPECT_EQ(RowText(shown(), 11), Padded("NAME? SMITH"));
    EXPECT_EQ(console.cursorRow(), 12);
}

TEST_F(ConsoleTest, NumberAnswers) {
    struct Case {
        const char* name;
        const char* typed;
        double expected;
    };
    const Case cases[] = {
        {"decimal", "12.5", 12.5},
        {"empty line is zero", "", 0},
        {"blanks around", "   -3  ", -3},
        {"plus sign and point first", "+.5", 0.5},
        {"exponent E", "1E3", 1000},
        {"exponent d with sign", "2.5d-1", 0.25},
        {"exactly the nearest double", "0.1", 0.1},
        {"sign alone is zero", "-", 0},
        {"below the smallest double is zero", "1E-999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal keys;
        Console answerConsole(keys);
        keys.answer(c.typed);
        EXPECT_EQ(answerConsole.askNumber("AMOUNT"), c.expected) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(ConsoleTest, RefusedNumberAnswersAskAgain) {
    const char* refused[] = {"1,000", "12ABC", "1 2", "E5", "--1", "1E999"};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        ScriptedTerminal keys;
        Console answerConsole(keys);
        keys.answer(typed);
        keys.answer("7");
        EXPECT_EQ(answerConsole.askNumber("INCOME"), 7);
        EXPECT_EQ(RowText(answerConsole.page(0), 1), Padded(std::string("INCOME? ") + typed));
        EXPECT_EQ(RowText(answerConsole.page(0), 3), Padded("Redo from start"));
        EXPECT_EQ(RowText(answerConsole.page(0), 4), Padded("INCOME? 7"));
    }
}

// Keys the line ignores go to the handler with the line so far; the text it
// gives stands instead of the typed one, whatever the handler wrote elsewhere.
TEST_F(ConsoleTest, OtherKeysCanReplaceTheLineOrEndIt) {
    std::vector<std::string> seen;
    const AnswerKeys otherKeys = [&](const KeyText& key, const std::string& line) {
        seen.push_back(line);
        console.setColours({.foreground = 14, .background = 1, .border = 0});
        console.writeAt(1, 1, "ELSEWHERE");
        if (key == OrdinaryKey('\t')) return AnswerEdit{.text = line + "LONGER" + std::string(80, 'x'), .enter = false};
        if (key == ExtendedKey(ScanCode::Down)) return AnswerEdit{.text = "\u00fcB", .enter = false};
        if (MouseClickOf(key)) return AnswerEdit{.text = std::nullopt, .enter = true};
        return AnswerEdit{};
    };
    console.placeCursor(5, 10);
    terminal.type("ab");
    terminal.press({OrdinaryKey('\t'), ExtendedKey(ScanCode::F5), ExtendedKey(ScanCode::Down)});
    terminal.type("C");
    terminal.press(MouseClickKey(9, 9));
    EXPECT_EQ(console.askText("NAME", otherKeys), "\u00fcBC");
    EXPECT_EQ(seen, (std::vector<std::string>{"ab",
                                              "ab"
                                              "LONGER" +
                                                  std::string(80, 'x'),
                                              "ab"
                                              "LONGER" +
                                                  std::string(80, 'x'),
                                              "\u00fcBC"}));
    EXPECT_EQ(RowText(shown(), 1), Padded("ELSEWHERE"));
    EXPECT_EQ(RowText(shown(), 5), Padded("         NAME? \x81"
                                          "BC"));
    EXPECT_EQ(RowText(shown(), 6), Padded("")) << "the longer line's wrapped part is blank again";
    EXPECT_EQ(AttributeAt(shown(), 5, 16), StartingAttribute);
    EXPECT_EQ(console.cursorRow(), 6);

    // A screen that waits to go on: a click anywhere is Enter; plain answer lines ignore it.
    terminal.press(MouseClickKey(25, 80));
    EXPECT_EQ(console.askToGoOn("HIT ENTER"), "");
    terminal.press({MouseClickKey(25, 80), OrdinaryKey('\r')});
    EXPECT_EQ(console.askText("Q"), "");
    EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(ConsoleTest, AnswerStopsAt255Characters) {
    terminal.answer(std::string(300, 'x'));
    EXPECT_EQ(console.askText(""), std::string(MaxAnswerLength, 'x'));
    // "? " and 255 characters: three full rows and 17 cells of the fourth.
    EXPECT_EQ(RowText(shown(), 3), std::string(80, 'x'));
    EXPECT_EQ(RowText(shown(), 4), Padded(std::string(17, 'x')));
    EXPECT_EQ(console.cursorRow(), 5);
}

TEST_F(ConsoleTest, BackspaceCrossesBackOverAWrappedRow) {
    terminal.type(std::string(78, 'a') + "b\b\bc");
    terminal.press(OrdinaryKey('\r'));
    EXPECT_EQ(console.askText(""), std::string(77, 'a') + "c");
    EXPECT_EQ(CellsText(shown(), 1, 80, 1), "c");
    EXPECT_EQ(RowText(shown(), 2), Padded(""));
}

}  // namespace
}  // namespace tax1989
