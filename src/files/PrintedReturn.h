// The printed return: the nine form pages, each on a sheet with its heading.
#pragma once

#include <string>

#include "files/PrinterPort.h"
#include "model/EditedReturn.h"
#include "model/LineCatalogue.h"
#include "system/Clock.h"

namespace tax1989 {

// Menu item "TAX RETURN PRINTED" once the return is recalculated: the nine
// form pages, each after a form feed and headed with the clock's date and
// time as the page starts, then a form feed that ejects the last sheet, and
// the printout ends. A printer failure is ActionFailure; the pages printed
// before it stay printed.
void PrintReturn(PrinterPort& printer, const LineCatalogue& catalogue, const EditedReturn& taxReturn, Clock& clock);

// The date and time of a heading: "MM-DD-YYYY" and "HH:MM:SS", rounded to the
// nearest second (half a second up), the carry running on into the date.
struct HeadingDateAndTime {
    std::string date;
    std::string time;
};
HeadingDateAndTime HeadingTexts(const DateAndTime& now);

}  // namespace tax1989
