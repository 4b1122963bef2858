// The printed return: recalculation, then the nine pages with heading, framed title and rows.
#include "files/PrintedReturn.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

constexpr int HeadingDateColumn = 40;
constexpr std::string_view Blank = " ";
constexpr std::string_view FrameEdge = "                   ******************************";
constexpr std::string_view FrameSide = "                   *                            *";
constexpr std::string_view TitleTemplate = "                   *  \\                       \\ *";
constexpr std::string_view RowTemplate = "          \\  \\       \\                    \\            ######.##";

// Read once: every printed return lays out some 200 rows and nine titles.
const TemplateLayout& RowLayout() {
    static const TemplateLayout layout(RowTemplate);
    return layout;
}
const TemplateLayout& TitleLayout() {
    static const TemplateLayout layout(TitleTemplate);
    return layout;
}

constexpr int SecondsPerDay = 24 * 60 * 60;

}  // namespace

HeadingDateAndTime HeadingTexts(const DateAndTime& now) {
    int seconds = (now.hours * 60 + now.minutes) * 60 + now.seconds + (now.hundredths >= 50 ? 1 : 0);
    std::chrono::year_month_day date{std::chrono::year(now.year), std::chrono::month(static_cast<unsigned>(now.month)),
                                     std::chrono::day(static_cast<unsigned>(now.day))};
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        if (date.ok()) date = std::chrono::sys_days(date) + std::chrono::days(1);
    }
    // Each field as "%02d" writes it, the common case without the formatter.
    const auto field = [](std::string& text, int value, int width) {
        if (width == 2 && value >= 0 && value < 100) {
            text += static_cast<char>('0' + value / 10);
            text += static_cast<char>('0' + value % 10);
            return;
        }
        char digits[16];
        std::snprintf(digits, sizeof digits, width == 2 ? "%02d" : "%04d", value);
        text += digits;
    };
    std::string dateText;
    field(dateText, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    dateText += '-';
    field(dateText, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    dateText += '-';
    const int year = static_cast<int>(date.year());
    if (year >= 0 && year <= 9999) {
        field(dateText, year / 100, 2);
        field(dateText, year % 100, 2);
    } else {
        field(dateText, year, 4);
    }
    std::string timeText;
    field(timeText, seconds / 3600, 2);
    timeText += ':';
    field(timeText, seconds / 60 % 60, 2);
    timeText += ':';
    field(timeText, seconds % 60, 2);
    return {.date = dateText, .time = timeText};
}

namespace {

// The number the next page heading carries: 1 when a printed return starts,
// increased after every heading, so the pages of one printout are 1 to 9.
struct PageCounter {
    std::int16_t value = 1;
};

// One page: form feed, heading with the current file name, date, time and
// page number, the framed title, then a line for every row of the page.
void PrintFormPage(PrinterPort& printer, const LineCatalogue& catalogue, const EditedReturn& taxReturn,
                   const DateAndTime& now, const FormPage& page, PageCounter& counter) {
    const HeadingDateAndTime heading = HeadingTexts(now);
    printer.writeFormFeed();
    printer.writeText(Blank, true);
    // A name that reaches column 40 pushes the rest of the heading onto a
    // second line, still from column 40. The name is kept as typed, in
    // UTF-8; the printer takes code page 437.
    printer.writeText(ToCp437(taxReturn.currentFileName), false);
    printer.tabTo(HeadingDateColumn);
    printer.writeText(Cp437View::Ascii(heading.date), false);
    printer.writeText("   ", false);
    printer.writeText(Cp437View::Ascii(heading.time), false);
    printer.writeText("   PAGE ", false);
    printer.writeNumber(counter.value, true);
    counter.value = static_cast<std::int16_t>(counter.value + 1);

    printer.writeText(Blank, true);
    printer.writeText(FrameEdge, true);
    printer.writeText(FrameSide, true);
    printer.writeFormatted(TitleLayout(), {TableText(page.title)}, true);
    printer.writeText(FrameSide, true);
    printer.writeText(FrameEdge, true);
    printer.writeText(Blank, true);
    printer.writeText(Blank, true);

    // Every row of the range, input and computed alike, zero amounts too.
    for (int index = page.firstIndex; index <= page.lastIndex; ++index) {
        const LineEntry& row = catalogue[index];
        const double amount = taxReturn.values[static_cast<std::size_t>(index)];
        printer.writeFormatted(RowLayout(), {TableText(row.numberText), TableText(row.label), amount}, true);
    }
}

}  // namespace

void PrintReturn(PrinterPort& printer, const LineCatalogue& catalogue, const EditedReturn& taxReturn, Clock& clock) {
    PageCounter counter;
    for (const FormPage& page : FormPages) PrintFormPage(printer, catalogue, taxReturn, clock.now(), page, counter);
    printer.writeFormFeed();  // ejects the last sheet
    printer.close();
}

}  // namespace tax1989
