// The variable list: index, line number and label of every catalogue row.
#include "files/VariableList.h"

#include <cstdint>

namespace tax1989 {

namespace {
constexpr std::string_view ListTemplate = "###  \\  \\   \\                   \\";
}

void PrintVariableList(PrinterPort& printer, const LineCatalogue& catalogue) {
    for (std::int16_t index = 0; index <= catalogue.lineCount; ++index) {
        const LineEntry& row = catalogue[index];
        printer.writeFormatted(ListTemplate, {index, TableText(row.numberText), TableText(row.label)}, true);
    }
    printer.close();
}

}  // namespace tax1989
