// The fixed tables read from the item list: menu texts, key codes, the catalogue, its line names and the tax tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "model/ExpectedCatalogue.h"
#include "model/LineCatalogue.h"
#include "model/LineNames.h"
#include "model/NamedLines.h"
#include "model/TaxTables.h"
#include "ui/Keys.h"

namespace tax1989 {
namespace {

struct LoadedTables {
    MenuItems menu;
    KeyCodes keys{};
    LineCatalogue catalogue;
    TaxTables tax;
    std::size_t itemsLeft = 0;

    LoadedTables() {
        DataItemReader reader;
        for (int i = 0; i < 7; ++i) reader.nextText();
        LoadMenuItems(reader, menu);
        LoadKeyCodes(reader, keys);
        LoadLineCatalogue(reader, catalogue);
        LoadTaxTables(reader, tax);
        itemsLeft = DataItems().size() - reader.position();
    }
};

const LoadedTables& Tables() {
    static const LoadedTables tables;
    return tables;
}

TEST(LineCatalogue, EveryRowMatchesTheForms) {
    const LineCatalogue& catalogue = Tables().catalogue;
    ASSERT_EQ(catalogue.lineCount, OffPage::EndRow);
    for (const auto& expected : testing::ExpectedCatalogue) {
        SCOPED_TRACE(::testing::Message() << "row " << expected.index);
        const LineEntry& row = catalogue[expected.index];
        std::string number(expected.numberText);
        if (expected.index != OffPage::EndRow) number.insert(0, 4 - number.size(), ' ');
        EXPECT_EQ(row.numberText, number);
        EXPECT_EQ(row.label, expected.label);
        EXPECT_EQ(row.computed, expected.computed);
    }
}

TEST(LineCatalogue, PaddingAndMarkers) {
    const LineCatalogue& c = Tables().catalogue;
    EXPECT_EQ(c[OffPage::AgeCount].numberText, " AGE");
    EXPECT_EQ(c[Form1040::ExemptionCount].numberText, "6A-E");
    EXPECT_EQ(c[Form1040::Line7].numberText, "   7");
    EXPECT_EQ(c[Form1040::Line8A].numberText, "  8A");
    EXPECT_EQ(c[Form1040::Line8A].label, "INTEREST");
    EXPECT_EQ(c[OffPage::SpacerAfterForm1040Page1].numberText, "   .");
    EXPECT_EQ(c[OffPage::EndRow].numberText, "END");
    EXPECT_EQ(c[ScheduleD::Line3].label, "SHORT HOME GAIN FORM 2119");
}

// The title of the form page whose range holds the row, or "" for none.
std::string_view PageOf(int index) {
    for (const FormPage& page : FormPages)
        if (page.firstIndex <= index && index <= page.lastIndex) return page.title;
    return "";
}

std::string_view Unpadded(std::string_view numberText) {
    return numberText.substr(std::min(numberText.find_first_not_of(' '), numberText.size()));
}

// A name that is off by a row lands on another line or another page.
TEST(LineNames, EachNamesItsLineOnItsPage) {
    const LineCatalogue& c = Tables().catalogue;
    std::set<int> named;
    for (const auto& line : testing::NamedLines) {
        SCOPED_TRACE(::testing::Message() << "the name of \"" << line.page << "\" line " << line.numberText
                                          << " (index " << line.index << ")");
        ASSERT_GE(line.index, 0);
        ASSERT_LE(line.index, c.lineCount);
        EXPECT_EQ(PageOf(line.index), line.page);
        EXPECT_EQ(Unpadded(c[line.index].numberText), line.numberText);
        EXPECT_TRUE(named.insert(line.index).second) << "index named twice";
    }
    for (const FormPage& page : FormPages)
        for (int index = page.firstIndex; index <= page.lastIndex; ++index)
            EXPECT_TRUE(named.contains(index)) << page.title << " row " << index << " has no name";
}

TEST(FormPages, EveryPageHasAnInputLineAndAtMostFortyRows) {
    const LineCatalogue& c = Tables().catalogue;
    for (const FormPage& page : FormPages) {
        SCOPED_TRACE(std::string(page.title));
        const int rows = page.lastIndex - page.firstIndex + 1;
        EXPECT_GE(rows, 1);
        EXPECT_LE(rows, 40);
        bool hasInput = false;
        for (int i = page.firstIndex; i <= page.lastIndex; ++i) hasInput |= c[i].computed == 0;
        EXPECT_TRUE(hasInput);
    }
}

TEST(MenuItems, SeventeenTextsEndingWithEnd) {
    const MenuItems& menu = Tables().menu;
    EXPECT_EQ(menu.count, 17);
    EXPECT_EQ(menu[1], "1 OF 2 1040");
    EXPECT_EQ(menu[16], "TAX TABLE");
    EXPECT_EQ(menu[17], "END");
}

TEST(KeyCodes, LoadedAndCompleted) {
    const KeyCodes expected{0, 77, 75, 80, 72, 13, 27, 59, 46, 45, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
    EXPECT_EQ(Tables().keys, expected);
}

TEST(TaxTables, CellsAsLoaded) {
    const TaxTables& t = Tables().tax;
    EXPECT_EQ(Tables().itemsLeft, 0u);
    EXPECT_EQ(t.RateSchedule[1][3][2], 2782.5);
    EXPECT_EQ(t.RateSchedule[3][4][1], 117895);
    EXPECT_EQ(t.RateSchedule[2][5][3], 1);
    EXPECT_EQ(t.RateSchedule[2][4][3], 0.33);
    EXPECT_EQ(t.TopRangeBase(1), 26076.4);
    EXPECT_EQ(t.TopRangeBase(4), 36066.8);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_EQ(t.RateSchedule[0][row][column], 0);
    EXPECT_EQ(t.StandardDeductionTable[0][4], 4600);
    EXPECT_EQ(t.StandardDeductionTable[3][2], 6050);
    EXPECT_EQ(t.ExemptionAmount, 2000);
}

TEST(TaxTables, TopRangeBaseIsTheTaxAtTheLastLimit) {
    const TaxTables& t = Tables().tax;
    for (int status = 1; status <= 5; ++status) {
        const double atLimit = t.base(status, 4) + (t.limit(status, 4) - t.limit(status, 3)) * t.rate(status, 4);
        EXPECT_NEAR(t.TopRangeBase(status), atLimit, 1e-6) << "status " << status;
    }
}

TEST(TaxParameters, WidenedFloats) {
    EXPECT_EQ(TaxParameters::MedicalFloorRate, 0.07500000298023224);
    EXPECT_EQ(TaxParameters::SeTaxRate, 0.13019999861717224);
    EXPECT_EQ(TaxParameters::CentsDown, 0.009999999776482582);
    EXPECT_EQ(TaxParameters::TopRangeRate, 0.2800000011920929);
}

}  // namespace
}  // namespace tax1989
