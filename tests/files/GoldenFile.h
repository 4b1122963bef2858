// Byte-for-byte comparison of a printer stream with a file kept under tests/files/golden, and the mask for a real clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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
    ASSERT_TRUE(in) << "missing golden file " << path << "; create it by running the test with TAX1989_UPDATE_GOLDEN=1";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes == expected) return;
    const auto mine = std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first;
    const auto offset = mine - bytes.begin();
    const auto line = std::count(bytes.begin(), mine, '\n') + 1;
    ADD_FAILURE() << "printer bytes differ from " << path << " at byte " << offset << " (line " << line << "); got "
                  << bytes.size() << " bytes, expected " << expected.size() << ".\n"
                  << "If the new output is right, rewrite the file with TAX1989_UPDATE_GOLDEN=1, "
                  << "check it by eye and commit it.";
}

// The heading's date and time ("04-15-1990   09:05:07"), which the real
// clock fills, each replaced by the same mask.
inline std::string MaskDateAndTime(std::string printed) {
    constexpr std::string_view Shape = "00-00-0000   00:00:00";
    constexpr std::string_view Mask = "MM-DD-YYYY   HH:MM:SS";
    const auto fits = [&](std::size_t at) {
        for (std::size_t i = 0; i < Shape.size(); ++i) {
            const char c = printed[at + i];
            if (Shape[i] == '0' ? (c < '0' || c > '9') : c != Shape[i]) return false;
        }
        return true;
    };
    for (std::size_t at = 0; at + Shape.size() <= printed.size(); ++at)
        if (fits(at)) printed.replace(at, Mask.size(), Mask);
    return printed;
}

}  // namespace tax1989::testing
