// Help screens: the topic menu over a copy of the form page, and the five topic texts.
#include "help/Help.h"

#include <array>
#include <span>
#include <string_view>

#include "ui/Console.h"
#include "ui/Screen.h"

namespace tax1989 {

namespace {

constexpr int BoxTop = 12, BoxBottom = 22, BoxLeft = 20;
constexpr std::string_view BoxRow = "                                        ";  // 40 blanks
constexpr int MenuColumn = 22;

constexpr std::array<PlacedText, 6> TopicChoices{{
    {.row = 14, .column = MenuColumn, .text = "1   keys to use"},
    {.row = 15, .column = MenuColumn, .text = "2   values you cannot input"},
    {.row = 16, .column = MenuColumn, .text = "3   what if's"},
    {.row = 17, .column = MenuColumn, .text = "4   saving files"},
    {.row = 18, .column = MenuColumn, .text = "5   common problems"},
    {.row = 20, .column = MenuColumn, .text = "*** YOU MUST HIT 1,2,3,4 OR 5 NOW***"},
}};

constexpr std::array<Cp437View, 6> KeysTopic{
    "USE ARROWS   to move cursor,  cursor cannot move to colored box",
    "     ESC          calculates all numbers",
    "     RETURN       always gets you back to menu",
    "     -            changes sign from + to - or - to +",
    "SHIFT PRINT       to print a screen",
    "     F1           gets you help screens",
};

constexpr std::array<Cp437View, 3> ProtectedValuesTopic{
    "ANY NUMBER IN A HIGHLIGHTED COLOR CANNOT BE INPUT",
    "     IT IS CALCULATED BY THE PROGRAM OR COMES",
    "     FROM ANOTHER FORM.  GO TO THE APPROPRIATE FORM",
};

constexpr std::array<Cp437View, 3> WhatIfTopic{
    "TO DO WHAT IF'S, SAVE THE DATA TO A FILE.",
    "     NOW CHANGE WHATEVER FACTORS YOU WANT.",
    "     SAVE AS MANY FILES AS YOU LIKE.",
};

constexpr std::array<Cp437View, 7> SavingFilesTopic{
    "TO SAVE A FILE ENTER A NAME TO IDENTIFY THE DATA",
    "     LIKE SMITH OR JONES, ETC.  ALL OF THE DATA",
    "     FILES END IN '.TAX'.  YOU DON'T HAVE TO ADD '.TAX'",
    "     THE PROGRAM WILL DO IT FOR YOU.",
    "     TO SAVE SMITH TO DRIVE A ENTER 'A:SMITH'",
    "                   TO C:\\ANYTHING\\ ENTER 'C:\\ANYTHING\\SMITH'",
    "     YOU LOAD FILES THE SAME WAY",
};

constexpr std::array<Cp437View, 8> CommonProblemsTopic{
    "MY TAXS COME OUT WRONG?",
    "     CHECK PAGE 1 OF 1040 TO SEE IF 65+, FILING STATUS OR EXEMPTIONS",
    "     ARE PROPERLY COMPLETED.  65+ REFERS TO YOUR AGE AND IS 1",
    "     IF YOUR 65 YEARS OLD OR OLDER AND 2 IF FILING JOINTLY",
    "     AND YOUR WIFE IS ALSO 65.  IF YOUR WIFE IS 65 AND YOUR YOUNGER,",
    "     INPUT 1.  FILING STATUS IS 1 FOR SINGLE, 2 IS MARRIED JOINT RETURN",
    "     3 IS MARRIED SEPARATE RETURN, 4 IS HEAD OF HOUSEHOLD AND 5 FOR WIDOW",
    "     EXEMPTIONS ARE ALSO INPUT ON PAGE 1",
};

// Only the ordinary keys '1' to '5' choose a topic: an extended key whose
// scan code happens to be 49..53 (Alt+N, Alt+M, ...) is not a digit here.
int TopicOfKey(const KeyText& key) {
    if (key.size() != 1 || key[0] < '1' || key[0] > '5') return 0;
    return key[0] - '0';
}

// The first line starts at row 10, column 6, each further one at column 1 of
// the next row, so the five-blank indents line up under the first.
std::span<const Cp437View> HelpTopicLines(int topic) {
    switch (topic) {
    case 1: return KeysTopic;
    case 2: return ProtectedValuesTopic;
    case 3: return WhatIfTopic;
    case 4: return SavingFilesTopic;
    case 5: return CommonProblemsTopic;
    default: return {};
    }
}

}  // namespace

void showHelp(Screen& screen) {
    if (screen.helpDisabled) return;
    Console& console = screen.console;

    // The user first sees the form page unchanged, now on page 2.
    console.copyPage(NormalPage, HelpMenuPage);
    console.showPages(HelpMenuPage, HelpMenuPage);
    console.setColours(screen.colours.ActionText);
    for (int row = BoxTop; row <= BoxBottom; ++row) console.writeAt(row, BoxLeft, BoxRow);
    console.writeAt(13, MenuColumn, "    HELP AVAILABLE:", true);
    for (const PlacedText& line : TopicChoices) console.writeAt(line);
    // The terminal's cursor on the box's first topic, not the page's own field.
    console.setFocus(TopicChoices[0].row, TopicChoices[0].column);

    // Ctrl+C leaves help without a topic, as the topic's question would.
    int topic = 0;
    bool interrupted = false;
    while (topic == 0 && !interrupted) {
        const KeyText key = console.readKey();
        interrupted = key == OrdinaryKey(CtrlC);
        topic = TopicOfKey(key);
    }
    if (interrupted) {
        console.showPages(NormalPage, NormalPage);
        console.setColours(screen.colours.NormalText);
        return;
    }

    console.showPages(HelpTextPage, HelpTextPage);
    console.clearScreen();
    console.placeCursor(10, 6);
    for (Cp437View line : HelpTopicLines(topic)) console.writeText(line, true);
    console.placeCursor(23, 50);
    console.askToGoOn("HIT RETURN WHEN READY");
    console.clearScreen();

    // Page 1 was never written, so the form page needs no redrawing.
    console.showPages(NormalPage, NormalPage);
    console.setColours(screen.colours.NormalText);
}

}  // namespace tax1989
