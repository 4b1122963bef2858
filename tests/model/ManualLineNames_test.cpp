// The manual page lists every line by its name, as the program names it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/LineIdentifiers.h"

namespace tax1989 {
namespace {

// Looks up each line index and identifier in the manual page's section of line names.
TEST(ManualPage, ListsEveryLineByItsName) {
    std::ifstream in(std::string(TAX1989_SOURCE_DIR) + "/docs/tax1989.1");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t section = page.find(".SH LINE NAMES");
    ASSERT_NE(section, std::string::npos);
    // Without a later heading the length is huge, and substr stops at the end of the page.
    const std::string names = page.substr(section, page.find(".SH ", section + 1) - section);
    for (int index = 0; index < LineIdentifierCount; ++index) {
        std::string name;
        for (const char c : LineIdentifier(index)) name += c;
        std::string row = std::to_string(index);
        row.insert(0, 3 - row.size(), ' ');
        // The newline and the final space bound the match, so a longer name cannot stand in for a
        // shorter one.
        EXPECT_NE(names.find("\n" + row + "  " + name + " "), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace tax1989
