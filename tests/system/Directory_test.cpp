// The directory reads on a temporary directory: entries as the file system has them, links followed, failures named.
#include "system/Directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/Files.h"
#include "support/TestProgram.h"
#include "system/ActionFailure.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;
using testing::WriteFile;

// A directory of each kind of entry: plain and hidden files, a directory,
// links to a file, to a directory and to nothing.
void MakeMixedDirectory() {
    WriteFile("A.TAX", "");
    WriteFile(".hidden", "");
    fs::create_directory("SUB");
    fs::create_symlink("A.TAX", "TO_FILE");
    fs::create_symlink("SUB", "TO_SUB");
    fs::create_symlink("NOWHERE", "DANGLING");
}

TEST(Directory, ListsEveryEntryWithDirectoriesFoundThroughLinks) {
    TemporaryDirectory directory;
    MakeMixedDirectory();
    std::vector<std::pair<std::string, bool>> entries;
    for (const DirectoryEntry& entry : ListDirectory(".")) entries.emplace_back(entry.name, entry.directory);
    std::sort(entries.begin(), entries.end());
    const std::vector<std::pair<std::string, bool>> expected = {
        {".hidden", false}, {"A.TAX", false}, {"DANGLING", false}, {"SUB", true}, {"TO_FILE", false}, {"TO_SUB", true},
    };
    EXPECT_EQ(entries, expected);

    std::vector<std::string> files = FileNamesIn(".");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".hidden", "A.TAX", "DANGLING", "TO_FILE"}));
}

// The listing fails by name; the name matching's read finds nothing instead.
TEST(Directory, AMissingDirectoryFailsTheListingAndHoldsNoNames) {
    TemporaryDirectory directory;
    try {
        (void)ListDirectory("GONE");
        ADD_FAILURE() << "a missing directory was listed";
    } catch (const ActionFailure& failure) {
        EXPECT_STREQ(failure.what(), "cannot list GONE");
    }
    try {
        (void)FreeBytes("GONE");
        ADD_FAILURE() << "a missing directory had free space";
    } catch (const ActionFailure& failure) {
        EXPECT_STREQ(failure.what(), "cannot find the free space of GONE");
    }
    EXPECT_TRUE(FileNamesIn("GONE").empty());
    EXPECT_GT(FreeBytes("."), 0);
}

TEST(Directory, SomethingStandsAtANameEvenALinkToNothing) {
    TemporaryDirectory directory;
    MakeMixedDirectory();
    for (const char* name : {"A.TAX", "SUB", "DANGLING", "TO_SUB/"}) EXPECT_TRUE(SomethingAt(name)) << name;
    for (const char* name : {"B.TAX", "a.tax", "SUB/B.TAX"}) EXPECT_FALSE(SomethingAt(name)) << name;
    // What a load could read: a file, itself or through a link.
    for (const char* name : {"A.TAX", "TO_FILE", ".hidden"}) EXPECT_TRUE(NonDirectoryAt(name)) << name;
    for (const char* name : {"SUB", "TO_SUB", "DANGLING", "B.TAX", "A.TAX/x"})
        EXPECT_FALSE(NonDirectoryAt(name)) << name;
}

TEST(Directory, BackslashesSeparateDirectories) {
    EXPECT_EQ(FileSystemPath("A:\\TAX\\SMITH.TAX"), fs::path("A:/TAX/SMITH.TAX"));
    EXPECT_EQ(FileSystemPath("SUB/b\\c.TAX"), fs::path("SUB/b/c.TAX"));
}

// The held directory keeps naming the start directory once the program
// stands elsewhere.
TEST(Directory, TheHeldDirectoryStaysWhereItWasOpened) {
    TemporaryDirectory directory;
    fs::create_directory("ELSEWHERE");
    const int held = HoldCurrentDirectory();
    ASSERT_NE(held, AT_FDCWD);
    fs::current_path("ELSEWHERE");
    EXPECT_EQ(::faccessat(held, "ELSEWHERE", F_OK, 0), 0);
    ::close(held);
    EXPECT_EQ(CurrentDirectory(), fs::canonical(directory.path() / "ELSEWHERE"));
}

}  // namespace
}  // namespace tax1989
