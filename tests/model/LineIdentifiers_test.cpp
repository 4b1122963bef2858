// The stable line identifiers: frozen against a golden list, unique, and made from the page and line number.
#include "model/LineIdentifiers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "model/LineCatalogue.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// Identifiers are promised to stay as they are: this list changes only by
// lines added at its end, never by a line changed.
TEST(LineIdentifiers, AreTheGoldenList) {
    std::ifstream golden(std::string(TAX1989_SOURCE_DIR) + "/tests/model/line_identifiers.txt");
    ASSERT_TRUE(golden) << "tests/model/line_identifiers.txt";
    std::string line;
    int index = 0;
    while (std::getline(golden, line)) {
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        int goldenIndex = -1;
        std::string name;
        fields >> goldenIndex >> name;
        ASSERT_EQ(goldenIndex, index);
        EXPECT_EQ(LineIdentifier(index), name);
        ++index;
    }
    EXPECT_EQ(index, LineIdentifierCount);
}

TEST(LineIdentifiers, AreUniqueAndMadeOfLowerCaseLettersDigitsAndUnderscores) {
    std::set<std::string_view> seen;
    for (int index = 0; index < LineIdentifierCount; ++index) {
        const std::string_view name = LineIdentifier(index);
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string_view::npos);
        EXPECT_FALSE(name.front() >= '0' && name.front() <= '9') << "a name must not read as an index";
        EXPECT_TRUE(seen.insert(name).second) << "given twice";
    }
}

// A line on a form page is named by the page and its line number as the
// catalogue has it, so the name is what the paper form calls the line.
TEST(LineIdentifiers, OfAFormLineAreItsPageAndLineNumber) {
    const LineCatalogue& catalogue = Catalogue;
    constexpr std::string_view Prefixes[] = {"f1040_", "f1040_",  "sch_a_", "sch_b_", "sch_c_",
                                             "sch_d_", "sch_d2_", "sch_e_", "sch_se_"};
    static_assert(std::size(Prefixes) == FormPages.size());
    for (std::size_t page = 0; page < FormPages.size(); ++page) {
        for (int index = FormPages[page].firstIndex; index <= FormPages[page].lastIndex; ++index) {
            std::string expected(Prefixes[page]);
            for (const char c : catalogue[index].numberText) {
                if (c == ' ') continue;
                expected += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(LineIdentifier(index), expected) << "row " << index;
        }
    }
    EXPECT_EQ(LineIdentifier(3), "f1040_7");  // wages
    EXPECT_EQ(LineIdentifier(193), "sch_d2_29");
}

TEST(LineIndexNamed, TakesANameOrAnIndex) {
    struct Case {
        std::string_view text;
        std::optional<int> index;
    };
    const Case cases[] = {
        {.text = "f1040_7", .index = 3},
        {.text = "3", .index = 3},
        {.text = "0", .index = 0},
        {.text = "255", .index = 255},
        {.text = "end", .index = 255},
        {.text = "sch_se_9", .index = 242},
        {.text = "256", .index = std::nullopt},
        {.text = "-1", .index = std::nullopt},
        {.text = "3x", .index = std::nullopt},
        {.text = "F1040_7", .index = std::nullopt},
        {.text = "", .index = std::nullopt},
        {.text = " 3", .index = std::nullopt},
        {.text = "99999999999999999999", .index = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineIndexNamed(c.text), c.index);
    }
}

}  // namespace
}  // namespace tax1989
