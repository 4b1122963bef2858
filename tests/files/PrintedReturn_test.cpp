// The printed return: golden bytes, headings, page layout, recalculation first and printer failures.
#include "files/PrintedReturn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Assembly.h"
#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "model/LineNames.h"
#include "model/Templates.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {
namespace {

using testing::PrinterLines;
using testing::PrintingProgram;
using testing::RowText;

// Prints returns to a capturing printer and compares the bytes, either whole with a golden file or
// cut into lines and pages. Most tests set values or a file name in a program's state and print
// directly, which leaves the computed lines as they stand. The assembled program goes through the
// menu action instead, where recalculation comes first and its result survives a printer failure.
// Expected first-page headings are a name, blanks up to column 40 and this constant. The last test
// checks the clock texts alone, without a printer.
const std::string HeadingRest = "04-15-1990   09:05:07   PAGE  1 ";  // the fixed clock, page 1

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

TEST(PrintReturn, WorkedReturnMatchesGoldenBytes) {
    PrintingProgram program;
    testing::FillWorkedReturn(program.state.taxReturn.values);
    // The heading shows the file name, so it is part of the golden bytes.
    program.state.taxReturn.currentFileName = "SMITH.TAX";
    testing::PrintReturnOf(program.state);
    testing::ExpectMatchesGolden(program.printer.bytes, "printed_return.prn");
    // All pages share one opening of the device.
    EXPECT_EQ(program.printer.opens, 1);
    EXPECT_EQ(program.printer.closes, 1);
}

// The date starts in column 40, so a name of up to 39 characters shares its line. For a longer
// name the part left after wrapping at 80 decides: 85 characters leave a tail of 5, and 34 blanks
// bring it to column 40.
TEST(PrintReturn, HeadingPutsTheDateInColumn40) {
    struct Case {
        std::string name;
        std::string fileName;
        std::vector<std::string> heading;
    };
    const std::string name39 = "C:\\TAXES\\1989\\RETURNS\\JOHN_Q_PUBLIC.TAX";
    const std::string name40 = "C:\\TAXES\\1989\\RETURNS\\JOHN_Q_PUBLICX.TAX";
    // 80 letters fill a whole line, which leaves the five characters A.TAX for the next.
    const std::string name85 = std::string(80, 'N') + "A.TAX";
    // Widths count printed characters, not UTF-8 bytes: the last name takes 14 bytes but prints as
    // 11 characters, so 28 blanks follow to make 39.
    const Case cases[] = {
        {.name = "no name: 39 blanks", .fileName = "", .heading = {Blanks(39) + HeadingRest}},
        {.name = "short name", .fileName = "SMITH.TAX", .heading = {"SMITH.TAX" + Blanks(30) + HeadingRest}},
        {.name = "39 characters fill up to the date", .fileName = name39, .heading = {name39 + HeadingRest}},
        {.name = "40 characters: the date on a second line",
         .fileName = name40,
         .heading = {name40, Blanks(39) + HeadingRest}},
        {.name = "80 characters wrap once, no empty line",
         .fileName = std::string(80, 'N'),
         .heading = {std::string(80, 'N'), Blanks(39) + HeadingRest}},
        {.name = "85 characters: the tail of the name, then the date",
         .fileName = name85,
         .heading = {std::string(80, 'N'), "A.TAX" + Blanks(34) + HeadingRest}},
        {.name = "a name typed in UTF-8, in code page 437 and ? where it has none",
         .fileName = "M\u00fcller\u20ac.TAX",
         .heading = {"M\x81ller?.TAX" + Blanks(28) + HeadingRest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the hand-counted path, because the boundary cases mean nothing if it is not
        // exactly 39 long.
        ASSERT_EQ(name39.size(), 39u);
        PrintingProgram program;
        program.state.taxReturn.currentFileName = c.fileName;
        testing::PrintReturnOf(program.state);
        const std::vector<std::string> lines = PrinterLines(program.printer.bytes);
        // An ASSERT, because the checks below index up to 2 + heading.size() and would otherwise
        // read past the end of a short printout.
        ASSERT_GT(lines.size(), 3 + c.heading.size());
        // The form feed has its own CR LF, so it is a line by itself; a line with a single blank
        // follows, and the heading starts at index 2.
        EXPECT_EQ(lines[0], "\f");
        EXPECT_EQ(lines[1], " ");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(c.heading.size())),
                  c.heading);
        EXPECT_EQ(lines[2 + c.heading.size()], " ");
        // The conversion for the printer must not touch the stored name.
        EXPECT_EQ(program.state.taxReturn.currentFileName, c.fileName);
    }
}

// Pages as the printout shows them: the lines between one form feed and the next.
std::vector<std::vector<std::string>> PrintedPages(const std::string& bytes) {
    std::vector<std::vector<std::string>> pages;
    for (const std::string& line : PrinterLines(bytes)) {
        // Each feed opens a page, so the feed that ends a printout leaves an empty page at the
        // back.
        if (line == "\f") {
            pages.emplace_back();
        } else {
            // A stray early line is reported and then dropped, since calling back() on an empty
            // vector is undefined.
            EXPECT_FALSE(pages.empty()) << "a line before the first form feed: " << line;
            if (!pages.empty()) pages.back().push_back(line);
        }
    }
    return pages;
}

TEST(PrintReturn, TenFormFeedsAndEveryRowOfEveryPage) {
    PrintingProgram program;
    testing::PrintReturnOf(program.state);
    const std::string& bytes = program.printer.bytes;
    // One feed comes before the first page and one after each of the nine pages.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 10);
    EXPECT_TRUE(bytes.starts_with("\f\r\n"));
    EXPECT_TRUE(bytes.ends_with("\f\r\n"));
    // The opening feed waits and goes out with the first sheet, so ten feeds make nine writes.
    EXPECT_EQ(program.printer.writes, 9) << "one write per sheet, with the feed that ejects it";

    const std::vector<std::vector<std::string>> pages = PrintedPages(bytes);
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_TRUE(pages[9].empty()) << "the last form feed only ejects the sheet";
    struct Page {
        std::string title;
        // Counts the amount rows only, without the ten lines above them.
        int rows;
    };
    const Page expected[] = {{"FORM 1040 PAGE 1", 28},  {"FORM 1040 PAGE 2", 37}, {"SCHEDULE A", 29},
                             {"SCHEDULE B", 9},         {"SCHEDULE C", 35},       {"SCHEDULE D", 21},
                             {"SCHEDULE D PAGE 2", 26}, {"SCHEDULE E", 22},       {"SCHEDULE SE", 8}};
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(expected[k].title);
        const std::vector<std::string>& page = pages[k];
        // Ten lines come before the first amount row, so FORM 1040 PAGE 1 has 10 + 28 = 38 lines
        // and its rows start at index 10.
        ASSERT_EQ(page.size(), 10u + static_cast<std::size_t>(expected[k].rows));
        EXPECT_TRUE(page[1].ends_with("   PAGE  " + std::to_string(k + 1) + " ")) << page[1];
        EXPECT_EQ(page[3], Blanks(19) + std::string(30, '*'));
        EXPECT_EQ(page[4], Blanks(19) + "*" + Blanks(28) + "*");
        std::string title = expected[k].title;
        // The padding keeps the box straight: 3 characters, 25 of title and 2 more make 30, the
        // width of the asterisk row.
        title.resize(25, ' ');
        EXPECT_EQ(page[5], Blanks(19) + "*  " + title + " *");
        // All zero: every row still printed, in the zero form of the amount.
        for (std::size_t row = 10; row < page.size(); ++row) {
            // The width adds up as 14 columns to the end of the line number, 7 blanks, 22 of
            // label, 12 blanks and 9 of amount.
            EXPECT_EQ(page[row].size(), 64u) << page[row];
            EXPECT_TRUE(page[row].ends_with("     0.00")) << page[row];
        }
    }
}

TEST(PrintReturn, FourthPageHeadingAndNumberingRestartsWithEachPrintout) {
    PrintingProgram program;
    testing::PrintReturnOf(program.state);
    testing::PrintReturnOf(program.state);
    const std::vector<std::vector<std::string>> pages = PrintedPages(program.printer.bytes);
    // Both printouts are in the same byte stream, and each gives ten pages including the empty
    // last one. The second therefore starts at index 10, while the loop compares only the nine
    // printed pages.
    ASSERT_EQ(pages.size(), 20u);
    EXPECT_EQ(pages[3][1], Blanks(39) + "04-15-1990   09:05:07   PAGE  4 ");
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_TRUE(pages[k][1].ends_with("PAGE  " + std::to_string(k + 1) + " ")) << pages[k][1];
        EXPECT_EQ(pages[10 + k][1], pages[k][1]);
    }
}

// The amount stays in its column because a label takes exactly 22 characters. Line numbers are
// right-aligned: 3 follows 13 blanks and 10 follows 12, so both end in column 14.
TEST(PrintReturn, LongLabelsAreCutTo22Characters) {
    struct Case {
        std::string name;
        int index;
        std::string line;
    };
    const Case cases[] = {
        {.name = "Schedule D line 3",
         .index = ScheduleD::Line3,
         .line = Blanks(13) + "3" + Blanks(7) + "SHORT HOME GAIN FORM 2" + Blanks(12) + "  -250.00"},
        {.name = "Schedule D line 10",
         .index = ScheduleD::Line10,
         .line = Blanks(12) + "10" + Blanks(7) + "GAIN FROM HOME FORM 21" + Blanks(12) + " 12345.67"},
    };
    PrintingProgram program;
    // Printing directly does not recalculate, so these two amounts reach the page as set.
    program.state.taxReturn.values[ScheduleD::Line3] = -250;
    program.state.taxReturn.values[ScheduleD::Line10] = 12345.67;
    testing::PrintReturnOf(program.state);
    const std::vector<std::string> lines = PrinterLines(program.printer.bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole line is compared, so a label cut correctly but shifted by one column also
        // fails.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << "missing: " << c.line;
    }
}

// The menu item as the assembled program attaches it: recalculation, the
// cleared screen, then the printout.
struct AssembledPrintingProgram : testing::PrintingProgram {
    // The menu action used below comes from this call, so it has to run before printFromMenu.
    AssembledPrintingProgram() { AttachEverything(state); }

    void printFromMenu() { state.attachments.menuActions[MenuItem::TaxReturnPrinted](); }
    // Returns a reference, so tests change the program's own return through it.
    LineValues& values() { return state.taxReturn.values; }
    // The return as a recalculation leaves it, the program's own left alone.
    LineValues recalculated() {
        LineValues copy = values();
        RecalculateReturn(copy, state.tables.taxTables);
        return copy;
    }
};

// The worked return with wages it was not recalculated for: only a
// recalculation before the first page prints the tax that goes with them.
void RaiseWages(LineValues& values, double wages) {
    testing::FillWorkedReturn(values);
    values[Form1040::Line7] = wages;
}

// Builds the row as printed: TAX and 19 blanks fill the 22 label columns, and the template gives
// nine columns, so 2509 becomes two blanks and 2509.00.
std::string TaxLine(double tax) {
    return Blanks(12) + "38" + Blanks(7) + "TAX" + Blanks(19) + Blanks(12) + ToUtf8(FormatTemplate("######.##", {tax}));
}

TEST(PrintReturn, MenuItemRecalculatesFirstAndPrintsOnAClearedScreen) {
    AssembledPrintingProgram program;
    Console& console = program.state.screen.console;
    // Gives the screen something to clear; without it a blank first row would prove nothing.
    console.writeText("LEFT OVER", false);
    RaiseWages(program.values(), 23500);
    // Worked out on a copy before the menu action runs, so the program's own return is still stale
    // when printing starts.
    const double tax = program.recalculated()[Form1040::Line38];
    // If the two taxes were equal, the test would pass without any recalculation.
    ASSERT_NE(tax, program.values()[Form1040::Line38]) << "the fixture must need a recalculation";
    program.printFromMenu();
    EXPECT_EQ(program.values()[Form1040::Line38], tax) << "the return itself is recalculated";
    const std::vector<std::string> lines = PrinterLines(program.printer.bytes);
    EXPECT_NE(std::find(lines.begin(), lines.end(), TaxLine(tax)), lines.end()) << "missing: " << TaxLine(tax);

    const Page& screen = console.page(console.activePage());
    EXPECT_EQ(RowText(screen, 1), Blanks(80));
    // The blanks must carry the action's colours, which a check of the text alone would not show.
    EXPECT_EQ(testing::AttributeAt(screen, 1, 1), AttributeOf(program.state.screen.colours.ActionText));
}

TEST(PrintReturn, PrinterFailureAbandonsThePrintoutEveryTime) {
    struct Case {
        std::string name;
        bool failOnOpen;
        // A negative value sets no byte limit; otherwise it is the number of bytes the printer
        // takes before it fails.
        long failAfterBytes;
    };
    const Case cases[] = {
        {.name = "not ready when opened", .failOnOpen = true, .failAfterBytes = -1},
        {.name = "fails on the first byte", .failOnOpen = false, .failAfterBytes = 0},
        {.name = "fails part-way through a page", .failOnOpen = false, .failAfterBytes = 4000},
    };
    // An undisturbed run of the same return gives the full byte stream; every failed run must
    // leave a prefix of it.
    AssembledPrintingProgram reference;
    RaiseWages(reference.values(), 23500);
    reference.printFromMenu();
    const std::string whole = reference.printer.bytes;
    // The limit of 4000 has to fall inside the printout, or the part-way case would never fail.
    ASSERT_GT(whole.size(), 4000u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One program serves both attempts and the final printout, so state left by a failure
        // would show up in the next run.
        AssembledPrintingProgram program;
        program.printer.failOnOpen = c.failOnOpen;
        program.printer.failAfterBytes = c.failAfterBytes;
        // A printer that fails to open has sent nothing, so its negative limit becomes a length of
        // 0.
        const std::size_t sent = c.failAfterBytes < 0 ? 0 : static_cast<std::size_t>(c.failAfterBytes);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            // Not recalculated for its wages again: the recalculation runs
            // before every attempt.
            RaiseWages(program.values(), 23500);
            const double tax = program.recalculated()[Form1040::Line38];
            EXPECT_THROW(program.printFromMenu(), ActionFailure);
            // The recalculated return is kept although the printout was abandoned.
            EXPECT_EQ(program.values()[Form1040::Line38], tax);
            // The expected prefix is the same after the second attempt: the bytes of both attempts
            // are captured together, and the second adds none.
            EXPECT_EQ(program.printer.bytes, whole.substr(0, sent)) << "what was sent stays sent, nothing more";
            // A device that did not open must not be closed, while each successful opening needs
            // its close even when the printing fails.
            EXPECT_EQ(program.printer.closes, c.failOnOpen ? 0 : program.printer.opens);
        }
        // With the printer ready again the next printout starts with page 1.
        program.printer.failOnOpen = false;
        program.printer.failAfterBytes = -1;
        // Drops the bytes of the failed attempts, so the comparison below sees the new printout
        // alone.
        program.printer.bytes.clear();
        RaiseWages(program.values(), 23500);
        program.printFromMenu();
        // Equality with the reference also shows that no held text from an abandoned page comes
        // out late.
        EXPECT_EQ(program.printer.bytes, whole);
    }
}

// The date has to follow the rounded time: 23:59:59.50 on 12-31-1989 becomes 00:00:00 on
// 01-01-1990. Month lengths and leap years matter too, since 02-28-1988 carries to 02-29.
TEST(HeadingTexts, RoundsToTheNearestSecondAndCarries) {
    struct Case {
        std::string name;
        DateAndTime now;
        std::string date;
        std::string time;
    };
    const Case cases[] = {
        {.name = "below half a second",
         .now = {.month = 4, .day = 15, .year = 1990, .hours = 9, .minutes = 5, .seconds = 7, .hundredths = 49},
         .date = "04-15-1990",
         .time = "09:05:07"},
        {.name = "half a second rounds up",
         .now = {.month = 4, .day = 15, .year = 1990, .hours = 9, .minutes = 5, .seconds = 7, .hundredths = 50},
         .date = "04-15-1990",
         .time = "09:05:08"},
        {.name = "carry into minutes and hours",
         .now = {.month = 4, .day = 15, .year = 1990, .hours = 9, .minutes = 59, .seconds = 59, .hundredths = 99},
         .date = "04-15-1990",
         .time = "10:00:00"},
        {.name = "carry past midnight into the next year",
         .now = {.month = 12, .day = 31, .year = 1989, .hours = 23, .minutes = 59, .seconds = 59, .hundredths = 50},
         .date = "01-01-1990",
         .time = "00:00:00"},
        {.name = "carry into a leap day",
         .now = {.month = 2, .day = 28, .year = 1988, .hours = 23, .minutes = 59, .seconds = 59, .hundredths = 75},
         .date = "02-29-1988",
         .time = "00:00:00"},
        {.name = "midnight itself, single digits padded",
         .now = {.month = 1, .day = 2, .year = 2026, .hours = 0, .minutes = 0, .seconds = 0, .hundredths = 0},
         .date = "01-02-2026",
         .time = "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both texts come from one clock reading, so a carry past midnight cannot leave them on
        // different days.
        const HeadingDateAndTime texts = HeadingTexts(c.now);
        EXPECT_EQ(texts.date, c.date);
        EXPECT_EQ(texts.time, c.time);
    }
}

}  // namespace
}  // namespace tax1989
