// Loading the tax tables from the item list.
#include "model/TaxTables.h"

namespace tax1989 {

void LoadTaxTables(DataItemReader& reader, TaxTables& tables) {
    tables.ExemptionAmount = TaxParameters::ExemptionAmount;
    for (int status = 1; status <= 5; ++status)
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 3; ++column)
                tables.RateSchedule[status][row][column] = reader.nextNumber();
    for (int column = 0; column <= 3; ++column)
        for (int boxes = 0; boxes <= 4; ++boxes)
            tables.StandardDeductionTable[column][boxes] = reader.nextInteger();
    for (int status = 1; status <= 5; ++status) tables.RateSchedule[status][0][0] = reader.nextNumber();
}

}  // namespace tax1989
