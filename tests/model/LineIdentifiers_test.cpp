// The stable line identifiers: frozen against a golden list, and the rows a text names.
#include "model/LineIdentifiers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// Identifiers are promised to stay as they are: this list changes only
// where a spacer's row becomes a new form line, never for a line there is.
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
        {.text = "F1040_7", .index = 3},
        {.text = "Sch_SE_9", .index = 242},
        {.text = "END", .index = 255},
        {.text = "f1040_7 ", .index = std::nullopt},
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
