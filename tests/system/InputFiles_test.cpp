// The input stream: a named file read to its end in pieces, and the reasons it cannot be, in the words calc reports.
#include "system/InputFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/Files.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// Every byte, read `piece` at a time; nothing when a read fails.
std::optional<std::string> ReadAll(InputStream& input, std::size_t piece) {
    std::string bytes;
    std::string buffer(piece, '\0');
    for (;;) {
        const std::optional<std::size_t> got = input.read(buffer.data(), buffer.size());
        if (!got) return std::nullopt;
        if (*got == 0) return bytes;
        bytes.append(buffer, 0, *got);
    }
}

TEST(InputStream, ReadsAFileToItsEndInPiecesOfAnySize) {
    testing::TemporaryDirectory directory;
    const std::string text = "id,f1040_7\r\nsmith,21812.45\r\n\"a\nb\",1";
    testing::WriteFile("rows.csv", text);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        InputStream input("rows.csv");
        ASSERT_TRUE(input.opened()) << input.failure();
        EXPECT_EQ(ReadAll(input, piece), text);
        EXPECT_EQ(input.failure(), "");
    }
}

TEST(InputStream, SaysWhyANameCannotBeRead) {
    testing::TemporaryDirectory directory;
    std::filesystem::create_directory("FOLDER.csv");

    InputStream missing("nosuch.csv");
    EXPECT_FALSE(missing.opened());
    EXPECT_EQ(missing.failure(), "no such file");

    // A directory opens, and fails at its first read.
    InputStream folder("FOLDER.csv");
    ASSERT_TRUE(folder.opened());
    EXPECT_EQ(ReadAll(folder, 64), std::nullopt);
    EXPECT_EQ(folder.failure(), "is a directory");
}

}  // namespace
}  // namespace tax1989
