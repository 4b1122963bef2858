// The title screen with its logo animation, and the two instruction screens.
#include "ui/TitleScreens.h"

#include <array>
#include <chrono>
#include <string_view>

namespace tax1989 {

namespace {

constexpr Cp437View Logo = "ZOK";
constexpr std::string_view LogoPattern = " ZOK ";
constexpr int Cycles = 6;
constexpr int StepsPerCycle = 6;
constexpr int AnimationSteps = Cycles * StepsPerCycle;
constexpr std::array<int, 4> GroupStarts{2, 7, 12, 17};

// The whole animation lasts about one and a half seconds, whatever the speed
// of the terminal, so the title can be seen at all; a key ends the pauses.
constexpr std::chrono::milliseconds StepPause{1500 / AnimationSteps};

constexpr std::string_view ReadyQuestion = "HIT ENTER WHEN READY";
constexpr int ReadyRow = 24, ReadyColumn = 58;

constexpr std::array<PlacedText, 11> FirstInstructions{{
    {.row = 1, .column = 10, .text = "TAX PREPARATION PROGRAM FOR TAX YEAR 1989"},
    {.row = 2, .column = 10, .text = "CHECK EVERY FIGURE AGAINST THE OFFICIAL FORMS BEFORE FILING"},
    {.row = 4, .column = 20, .text = "PUBLISHED BY ZOKMERE"},
    {.row = 5, .column = 20, .text = "WRITE TO THE PUBLISHER WITH QUESTIONS OR COMMENTS,"},
    {.row = 6, .column = 20, .text = "AND NAME THE TAX YEAR OF YOUR PROGRAM"},
    {.row = 10, .column = 10, .text = "THIS PROGRAM HELPS TO PERFORM THE CALCULATIONS"},
    {.row = 12, .column = 10, .text = "NEEDED TO COMPLETE FEDERAL TAX FORM 1040 AND"},
    {.row = 14, .column = 10, .text = "SCHEDULES A, B AND C"},
    {.row = 16, .column = 10, .text = " *** NOT RESPONSIBLE FOR THE ACCURACY OF ANY CALCULATIONS ***"},
    {.row = 20, .column = 20, .text = "set caps lock to 'CAPS LOCK ON'"},
    {.row = 22, .column = 20, .text = "to input minus number: enter # followed by '-'"},
}};

constexpr std::array<Cp437View, 11> SecondInstructions{
    "The instructions are easy.  Just follow the menus.",
    "Certain lines you cannot input.  These lines are",
    "calculated or come from other schedules.  Your",
    "cursor will skip over them.  If they are not cal-",
    "culated goto the proper schedule to input (schedule",
    "A for interest and dividends, C for business income,",
    "1040 P-1 for filing status, exemptions and over 65, etc.)",
    "If you need forms not covered by the program, complete",
    "manually and input the result on the appropriate line.",
    "To get names on printed schedules, save file with the",
    "name you want.  Multi-files lets you do numerous returns.",
};

// Every write is placed first and ends without a line end, so nothing
// scrolls, not even after the blank written at row 25, column 80.
void WriteAt(Console& console, int row, int column, Cp437View text) { console.writeAt(row, column, text); }

// Each copy's last blank is overwritten by the next copy's first blank.
void DrawTopBand(Console& console, int shift) {
    for (int k = 0; k <= 18; ++k) WriteAt(console, 1, 1 + 4 * k + shift, LogoPattern);
}

// Drawn right to left.
void DrawBottomBand(Console& console, int shift) {
    for (int k = 0; k <= 17; ++k) WriteAt(console, PageRows, 73 - 4 * k + shift, LogoPattern);
}

// The four letter groups of one side column, each moved down by the step.
void DrawSide(Console& console, int column, int step) {
    for (int groupStart : GroupStarts) {
        const int r = groupStart + step;
        WriteAt(console, r - 1, column, " ");
        for (int i = 0; i < 3; ++i) WriteAt(console, r + i, column, Logo.substr(static_cast<std::size_t>(i), 1));
        WriteAt(console, r + 3, column, " ");
    }
}

void AnimationStep(Console& console, int step) {
    // The bands are drawn twice per cycle, two columns apart.
    const bool bands = step == 0 || step == StepsPerCycle - 1;
    const int shift = step == 0 ? 0 : 2;
    if (bands) DrawTopBand(console, shift);
    DrawSide(console, PageColumns, step);
    DrawSide(console, 1, step);
    if (bands) DrawBottomBand(console, shift);
}

void AskReady(Console& console) {
    console.placeCursor(ReadyRow, ReadyColumn);
    console.askToGoOn(ReadyQuestion);
}

}  // namespace

void showTitleScreens(Console& console, Clock& clock) {
    WriteAt(console, 13, 25, "Z O K M E R E");
    // A key typed ahead or during the animation ends the pauses; the rest
    // is drawn without them, and the key stays for the questions after it.
    bool keyPressed = false;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (int step = 0; step < StepsPerCycle; ++step) {
            AnimationStep(console, step);
            console.present();
            keyPressed = keyPressed || console.keyWaiting();
            if (!keyPressed) clock.pause(StepPause);
        }
    }

    console.clearScreen();
    for (const PlacedText& line : FirstInstructions) console.writeAt(line, true);
    AskReady(console);

    console.clearScreen();
    int row = 2;
    for (Cp437View text : SecondInstructions) {
        console.writeAt(row, 10, text, true);
        row += 2;
    }
    AskReady(console);
}

}  // namespace tax1989
