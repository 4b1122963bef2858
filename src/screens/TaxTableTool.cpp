// The "TAX TABLE" action: asks for taxable income and filing status and shows the tax.
#include "screens/TaxTableTool.h"

#include "model/LineNames.h"
#include "tax/TaxOnIncome.h"

namespace tax1989 {

namespace {

constexpr int TaxRow = 12;
constexpr int TaxColumn = 30;
constexpr int ReadyRow = 14;
constexpr int ReadyColumn = 60;

}  // namespace

bool IsTableStatus(double status) {
    const double index = RoundToEven(status);
    return index >= static_cast<double>(FilingStatus::Single) && index <= static_cast<double>(FilingStatus::Widow);
}

void TaxTableTool(Console& console, const TaxTables& taxTables, const LineValues& values) {
    for (;;) {
        console.clearScreen();
        const double income = console.askNumber("TAXABLE INCOME OR 0 FOR MENU");
        if (income < 1) return;
        double status = console.askNumber("FILING STATUS");
        // A status that no table serves is asked for again, on the next row.
        while (status != 0 && !IsTableStatus(status)) status = console.askNumber("FILING STATUS");
        if (status == 0) return;
        // Shown as it comes: neither raised to 0 nor rounded further.
        const double tax = TaxOnIncome(income, status, values[Form1040::ExemptionCount], taxTables);
        console.writeAt(TaxRow, TaxColumn, "TAX IS ");
        console.writeNumber(tax, true);
        console.placeCursor(ReadyRow, ReadyColumn);
        console.askToGoOn("READY");
        // Ctrl+C leaves the tool here too, as at the two questions.
        if (console.answerInterrupted()) return;
    }
}

}  // namespace tax1989
