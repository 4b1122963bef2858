// Byte-for-byte comparison of a printer stream with a file kept under tests/files/golden.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tax1989::testing {

inline std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(TAX1989_SOURCE_DIR) / "tests" / "files" / "golden" / name;
}

// Compares bytes with the golden file; with TAX1989_UPDATE_GOLDEN=1 in the
// environment it rewrites the file instead (read it by eye before committing).
inline void ExpectMatchesGolden(const std::string& bytes, const std::string& name) {
    const std::filesystem::path path = GoldenPath(name);
    const char* update = std::getenv("TAX1989_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path
                    << "; create it by running the test with TAX1989_UPDATE_GOLDEN=1";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes == expected) return;
    const auto mine = std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first;
    const auto offset = mine - bytes.begin();
    const auto line = std::count(bytes.begin(), mine, '\n') + 1;
    ADD_FAILURE() << "printer bytes differ from " << path << " at byte " << offset << " (line " << line
                  << "); got " << bytes.size() << " bytes, expected " << expected.size() << ".\n"
                  << "If the new output is right, rewrite the file with TAX1989_UPDATE_GOLDEN=1, "
                  << "check it by eye and commit it.";
}

}  // namespace tax1989::testing
