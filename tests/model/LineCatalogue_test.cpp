// The fixed tables: the catalogue, its line names, the form pages, the menu, the key codes and the tax tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "model/KeyCodes.h"
#include "model/LineCatalogue.h"
#include "model/LineNames.h"
#include "model/MenuItems.h"
#include "model/TaxTables.h"

namespace tax1989 {
namespace {

struct FixedTables {
    const LineCatalogue& catalogue = Catalogue;
    const TaxTables& tax = TaxTables1989;
};

const FixedTables& Tables() {
    static const FixedTables tables;
    return tables;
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
    ASSERT_EQ(MenuItemCount, 17);
    EXPECT_EQ(MenuItems[0].text, "1 OF 2 1040");
    EXPECT_EQ(MenuItems[15].text, "TAX TABLE");
    EXPECT_EQ(MenuItems[16].text, "END");
    EXPECT_EQ(MenuItems[16].item, MenuItem::End);
}

// The form pages open from the menu items of the same titles, in order.
TEST(MenuItems, FormPagesOpenFromTheirItems) {
    struct Case {
        std::string_view menuText;
        std::string_view pageTitle;
    };
    const Case cases[] = {
        {"1 OF 2 1040", "FORM 1040 PAGE 1"}, {"2 OF 2 1040", "FORM 1040 PAGE 2"}, {"A SCHEDULE", "SCHEDULE A"},
        {"B SCHEDULE", "SCHEDULE B"},        {"C SCHEDULE", "SCHEDULE C"},        {"D SCHEDULE", "SCHEDULE D"},
        {"D PAGE 2", "SCHEDULE D PAGE 2"},   {"E SCHEDULE", "SCHEDULE E"},        {"SE SCHEDULE", "SCHEDULE SE"},
    };
    ASSERT_EQ(std::size(cases), FormPages.size());
    for (std::size_t page = 0; page < FormPages.size(); ++page) {
        SCOPED_TRACE(std::string(cases[page].pageTitle));
        EXPECT_EQ(FormPages[page].title, cases[page].pageTitle);
        const auto entry = std::find_if(MenuItems.begin(), MenuItems.end(),
                                        [&](const MenuEntry& e) { return e.item == FormPages[page].item; });
        ASSERT_NE(entry, MenuItems.end());
        EXPECT_EQ(entry->text, cases[page].menuText);
    }
}

TEST(KeyCodes, EachEntryItsCode) {
    const std::int16_t expected[] = {77, 75, 80, 72, 13, 27, 59, 46, 45, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
    ASSERT_EQ(std::size(expected), KeyCodeTable.size());
    for (std::size_t k = 0; k < KeyCodeTable.size(); ++k) {
        EXPECT_EQ(KeyCodeTable[k].entry, static_cast<int>(k) + 1);
        EXPECT_EQ(KeyCodeTable[k].code, expected[k]) << "entry " << k + 1;
    }
}

TEST(TaxTables, SchedulesAsTyped) {
    const TaxTables& t = Tables().tax;
    struct Case {
        FilingStatus status;
        ScheduleRow rows[3];
        double topLimit;
        double topRangeBase;
    };
    const Case cases[] = {
        {FilingStatus::Single, {{0, 0, .15}, {18550, 2782.5, .28}, {44900, 10160.5, .33}}, 93130, 26076.4},
        {FilingStatus::MarriedJoint, {{0, 0, .15}, {30950, 4642.5, .28}, {74850, 16934.5, .33}}, 155320, 43489.6},
        {FilingStatus::MarriedSeparate, {{0, 0, .15}, {15475, 2321.25, .28}, {37425, 8467.25, .33}}, 117895, 35022.35},
        {FilingStatus::HeadOfHousehold, {{0, 0, .15}, {24850, 3727.5, .28}, {64200, 14745.5, .33}}, 128810, 36066.8},
        {FilingStatus::Widow, {{0, 0, .15}, {30950, 4642.5, .28}, {74850, 16934.5, .33}}, 155320, 43489.6},
    };
    for (const Case& c : cases) {
        const RateSchedule& schedule = t.RateSchedules[static_cast<std::size_t>(c.status)];
        SCOPED_TRACE(::testing::Message() << "status " << static_cast<int>(c.status));
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(schedule.rows[row].lowerLimit, c.rows[row].lowerLimit) << "row " << row;
            EXPECT_EQ(schedule.rows[row].taxAtLowerLimit, c.rows[row].taxAtLowerLimit) << "row " << row;
            EXPECT_EQ(schedule.rows[row].rate, c.rows[row].rate) << "row " << row;
        }
        EXPECT_EQ(schedule.topLimit, c.topLimit);
        EXPECT_EQ(schedule.topRangeBase, c.topRangeBase);
    }
    EXPECT_EQ(t.StandardDeductionTable[0].byBoxCount[4], 4600);
    EXPECT_EQ(t.StandardDeductionTable[3].byBoxCount[2], 6050);
    EXPECT_EQ(t.Parameters.ExemptionAmount, 2000);
}

TEST(TaxTables, TopRangeBaseIsTheTaxAtTheTopLimit) {
    for (const RateSchedule& schedule : std::span(Tables().tax.RateSchedules).subspan(1)) {
        const ScheduleRow& last = schedule.rows.back();
        const double atLimit = last.taxAtLowerLimit + (schedule.topLimit - last.lowerLimit) * last.rate;
        EXPECT_NEAR(schedule.topRangeBase, atLimit, 1e-6) << "top limit " << schedule.topLimit;
    }
}

TEST(TaxParameters, WidenedFloats) {
    EXPECT_EQ(TaxTables1989.Parameters.MedicalFloorRate, 0.07500000298023224);
    EXPECT_EQ(TaxTables1989.Parameters.TopRangeRate, 0.2800000011920929);
}

// The self-employment rate is the only one kept exact.
TEST(TaxParameters, SelfEmploymentRateIsAnExactFraction) {
    const ExactRate& rate = TaxTables1989.Parameters.SeTaxRate;
    EXPECT_EQ(rate.numerator, 1302);
    EXPECT_EQ(rate.denominator, 10000);
}

}  // namespace
}  // namespace tax1989
