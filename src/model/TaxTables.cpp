// Loading the tax tables from the item list.
#include "model/TaxTables.h"

namespace tax1989 {

namespace {

constexpr int FirstStatus = static_cast<int>(FilingStatus::Single);
constexpr int LastStatus = static_cast<int>(FilingStatus::Widow);

// A status's 15 items run row by row as (upper limit, tax at the lower
// limit, rate): a first row whose limit is the schedule's lower end, the
// three ranges, and a closing row (0, 0, 1) that holds nothing the
// computation uses. The padding is read and dropped.
void LoadRateSchedule(DataItemReader& reader, RateSchedule& schedule) {
    double limit = reader.nextNumber();
    reader.nextNumber();
    reader.nextNumber();
    for (ScheduleRow& row : schedule.rows) {
        row.lowerLimit = limit;
        limit = reader.nextNumber();
        row.taxAtLowerLimit = reader.nextNumber();
        row.rate = reader.nextNumber();
    }
    schedule.topLimit = limit;
    for (int padding = 0; padding < 3; ++padding) reader.nextNumber();
}

}  // namespace

void LoadTaxTables(DataItemReader& reader, TaxTables& tables) {
    tables.ExemptionAmount = TaxParameters::ExemptionAmount;
    for (int status = FirstStatus; status <= LastStatus; ++status) LoadRateSchedule(reader, tables.RateSchedules[status]);
    for (int column = 0; column <= 3; ++column)
        for (int boxes = 0; boxes <= 4; ++boxes)
            tables.StandardDeductionTable[column][boxes] = reader.nextInteger();
    for (int status = FirstStatus; status <= LastStatus; ++status)
        tables.RateSchedules[status].topRangeBase = reader.nextNumber();
}

}  // namespace tax1989
