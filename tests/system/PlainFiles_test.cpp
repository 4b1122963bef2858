// Plain files read a piece at a time and made new, on a temporary directory.
#include "system/PlainFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/TestProgram.h"
#include "system/ActionFailure.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::TemporaryDirectory;
using testing::WriteFile;

std::string ReadWhole(const fs::path& path) {
    PlainFileReader reader(path);
    std::string bytes;
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next()) bytes += piece;
    return bytes;
}

// Larger than one piece, every byte value in it.
TEST(PlainFiles, ReadsAFileWholeInPieces) {
    TemporaryDirectory directory;
    std::string bytes;
    for (int index = 0; index < 200'000; ++index) bytes += static_cast<char>(index * 7 % 256);
    WriteFile("BIG.TAX", bytes);
    EXPECT_EQ(ReadWhole("BIG.TAX"), bytes);
    WriteFile("EMPTY.TAX", "");
    EXPECT_EQ(ReadWhole("EMPTY.TAX"), "");
}

// Nothing but a regular file is opened; a named pipe without a writer
// would otherwise hold the reading up for ever.
TEST(PlainFiles, OnlyARegularFileIsOpened) {
    TemporaryDirectory directory;
    fs::create_directory("SUB");
    ASSERT_EQ(::mkfifo("PIPE.TAX", 0600), 0);
    fs::create_symlink("NOWHERE", "DANGLING.TAX");
    struct Case {
        const char* name;
        const char* failure;
    };
    for (const Case& c : {Case{"MISSING.TAX", "no such file"}, Case{"DANGLING.TAX", "no such file"},
                          Case{"SUB", "is a directory"}, Case{"PIPE.TAX", "not a plain file"}}) {
        try {
            PlainFileReader reader(c.name);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const ActionFailure& failure) {
            EXPECT_STREQ(failure.what(), c.failure) << c.name;
        }
    }
}

// A new file never goes over anything of its name: not a file, not a link
// (nor what it points to).
TEST(PlainFiles, ANewFileIsWrittenOnlyWhereNothingStands) {
    TemporaryDirectory directory;
    EXPECT_EQ(WriteNewFile(AT_FDCWD, "NEW.TAX", "new\r\n"), NewFileOutcome::Written);
    EXPECT_EQ(FileBytes("NEW.TAX"), "new\r\n");
    EXPECT_EQ(WriteNewFile(AT_FDCWD, "NEW.TAX", "other"), NewFileOutcome::NameTaken);
    EXPECT_EQ(FileBytes("NEW.TAX"), "new\r\n");
    fs::create_symlink("TARGET.TAX", "LINK.TAX");
    EXPECT_EQ(WriteNewFile(AT_FDCWD, "LINK.TAX", "other"), NewFileOutcome::NameTaken);
    EXPECT_FALSE(fs::exists("TARGET.TAX"));
    EXPECT_EQ(WriteNewFile(AT_FDCWD, "NO/NEW.TAX", "other"), NewFileOutcome::Failed);
}

}  // namespace
}  // namespace tax1989
