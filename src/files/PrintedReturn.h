// The printed return: the nine form pages, each on a sheet with its heading.
#pragma once

#include <cstdint>
#include <string>

#include "files/PrinterPort.h"
#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "system/Clock.h"

namespace tax1989 {

// The number the next page heading carries: 1 when a printed return starts,
// increased after every heading, so the pages of one printout are 1 to 9.
struct PageCounter {
    std::int16_t value = 1;
};

// Menu item "TAX RETURN PRINTED" once the return is recalculated: the nine
// form pages, each after a form feed and headed with the clock's date and
// time as the page starts, then a form feed that ejects the last sheet, and
// the printout ends. A printer failure is ActionFailure; the pages printed
// before it stay printed.
void PrintReturn(PrinterPort& printer, const LineCatalogue& catalogue, const EditedReturn& taxReturn, Clock& clock);

// One page: form feed, heading with the current file name, date, time and
// page number, the framed title, then a line for every row of the page.
void PrintFormPage(PrinterPort& printer, const LineCatalogue& catalogue, const EditedReturn& taxReturn,
                   const DateAndTime& now, const FormPage& page, PageCounter& counter);

// The date and time of a heading: "MM-DD-YYYY" and "HH:MM:SS", rounded to the
// nearest second (half a second up), the carry running on into the date.
struct HeadingDateAndTime {
    std::string date;
    std::string time;
};
HeadingDateAndTime HeadingTexts(const DateAndTime& now);

}  // namespace tax1989
