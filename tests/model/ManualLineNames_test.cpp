// The manual page's list of line names is what `tax1989 variables --csv` writes, row for row.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Files.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// The fields of a CSV record the program writes for the catalogue, whose
// fields hold no comma and no quote.
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    std::istringstream in(record);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!record.empty() && record.back() == ',') fields.emplace_back();
    return fields;
}

// One row of the manual's list: index, name, line number, label and
// "(computed)" in columns, each "-" written "\-" as roff wants it.
std::string ManualRow(const std::vector<std::string>& f) {
    char row[160];
    std::snprintf(row, sizeof row, "%3s  %-15s%-6s%s%s", f[0].c_str(), f[4].c_str(), f[2].c_str(), f[3].c_str(),
                  f[5] == "true" ? " (computed)" : "");
    std::string escaped;
    for (const char c : std::string_view(row)) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// A changed label, line number, flag or name fails here: the message is the
// list to put between .nf and .fi in docs/tax1989.1.
TEST(ManualPage, ListsTheLinesAsTheProgramNamesThem) {
    testing::TemporaryDirectory directory;
    const testing::BinaryRun run = testing::RunBinary({"variables", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream csv(run.out);
    std::string record;
    ASSERT_TRUE(std::getline(csv, record));
    ASSERT_EQ(record, "index,page,line,label,name,computed\r");
    std::string expected;
    while (std::getline(csv, record)) {
        ASSERT_TRUE(record.ends_with('\r')) << record;
        record.pop_back();
        ASSERT_EQ(record.find('"'), std::string::npos) << "a quoted field: " << record;
        const std::vector<std::string> fields = Fields(record);
        ASSERT_EQ(fields.size(), 6u) << record;
        expected += ManualRow(fields) + "\n";
    }

    const std::string page = testing::FileBytes(std::string(TAX1989_SOURCE_DIR) + "/docs/tax1989.1");
    const std::size_t section = page.find("\n.SH LINE NAMES\n");
    ASSERT_NE(section, std::string::npos);
    const std::size_t start = page.find("\n.nf\n", section);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find("\n.fi\n", start);
    ASSERT_NE(end, std::string::npos);
    ASSERT_LT(end, page.find("\n.SH ", section + 1));
    EXPECT_EQ(page.substr(start + 5, end + 1 - (start + 5)), expected);
}

}  // namespace
}  // namespace tax1989
