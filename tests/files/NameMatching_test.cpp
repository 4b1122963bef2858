// Names in any case: what a completed name finds in its directory, for a load and for a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/FileDialog.h"
#include "files/NameMatching.h"
#include "support/TestProgram.h"
#include "ui/Program.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;

// Checks file name lookup at three levels: a pure comparison of a wanted name with a list, the
// completion that appends .TAX, and the combined lookup on a real directory. The first table sets
// the order of preference: an exact spelling wins even beside others, then one other spelling,
// then several. Matching ignores the case of ASCII letters only. The last test creates files by
// relative path, so each case constructs its temporary directory first, then asks for the load
// name and the save name.
TEST(NameMatching, WantedNameAmongTheDirectorysNames) {
    using Kind = NameMatch::Kind;
    struct Case {
        const char* name;
        std::string wanted;
        std::vector<std::string> directory;
        Kind kind;
        // The vectors are compared element by element, so order counts: upper-case letters sort
        // before lower-case ones, which puts SMITH.TAX ahead of smith.tax whatever the order in
        // the directory.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {.name = "exact, though others differ in case",
         .wanted = "SMITH.TAX",
         .directory = {"smith.tax", "SMITH.TAX"},
         .kind = Kind::Exact,
         .names = {"SMITH.TAX"}},
        {.name = "one in another case",
         .wanted = "SMITH.TAX",
         .directory = {"JONES.TAX", "Smith.Tax"},
         .kind = Kind::OneOther,
         .names = {"Smith.Tax"}},
        {.name = "two in other cases, sorted",
         .wanted = "Smith.TAX",
         .directory = {"smith.tax", "SMITH.TAX", "x"},
         .kind = Kind::Several,
         .names = {"SMITH.TAX", "smith.tax"}},
        {.name = "none",
         .wanted = "SMITH.TAX",
         .directory = {"SMITHS.TAX", "SMIT.TAX"},
         .kind = Kind::None,
         .names = {}},
        {.name = "only ASCII letters lose their case",
         .wanted = "\u00c4RGER.TAX",
         .directory = {"\u00e4rger.tax"},
         .kind = Kind::None,
         .names = {}},
        {.name = "ASCII around UTF-8",
         .wanted = "M\u00fcLLER.TAX",
         .directory = {"m\u00fcller.tax"},
         .kind = Kind::OneOther,
         .names = {"m\u00fcller.tax"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameMatch match = MatchName(c.wanted, c.directory);
        EXPECT_EQ(match.kind, c.kind);
        EXPECT_EQ(match.names, c.names);
    }
}

// An answer that already ends in .TAX keeps its own spelling. Another or an incomplete extension
// is kept as part of the name, so JONES.TA becomes JONES.TA.TAX.
TEST(NameMatching, CompletionLeavesAnEndingInAnyCase) {
    struct Case {
        std::string answer;
        std::string completed;
    };
    const Case cases[] = {
        {"SMITH", "SMITH.TAX"},
        {"smith.tax", "smith.tax"},
        {"Smith.Tax", "Smith.Tax"},
        {"SMITH.tAX", "SMITH.tAX"},
        {"JONES.TA", "JONES.TA.TAX"},
        {"DIR\\smith.tax", "DIR\\smith.tax"},
        {"smith.tax.txt", "smith.tax.txt.TAX"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompletedFileName(c.answer), c.completed) << c.answer;
}

// The name a load and a save use, on a real directory.
TEST(NameMatching, LoadAndSaveUseTheFileThatMatches) {
    struct Case {
        const char* name;
        // A trailing slash asks for a directory instead of a file.
        std::vector<std::string> files;
        std::string completed;
        std::string loaded;  // empty: the load fails with `failure`
        std::string failure{};
        // The two uses part ways when several spellings match: the load gives up, while the save
        // falls back to the completed name.
        std::string saved{};
    };
    // Only the last part of a path takes the spelling found on disk: DIR\SMITH.TAX becomes
    // DIR\Smith.Tax, with the directory and the backslash kept as typed.
    const Case cases[] = {
        {.name = "exact",
         .files = {"SMITH.TAX", "smith.tax"},
         .completed = "SMITH.TAX",
         .loaded = "SMITH.TAX",
         .saved = "SMITH.TAX"},
        {.name = "one other case",
         .files = {"smith.tax"},
         .completed = "SMITH.TAX",
         .loaded = "smith.tax",
         .saved = "smith.tax"},
        {.name = "one other case in a directory",
         .files = {"DIR/Smith.Tax"},
         .completed = "DIR\\SMITH.TAX",
         .loaded = "DIR\\Smith.Tax",
         .saved = "DIR\\Smith.Tax"},
        {.name = "two other cases",
         .files = {"smith.tax", "Smith.tax"},
         .completed = "SMITH.TAX",
         .loaded = "",
         .failure = "2 files match: Smith.tax, smith.tax",
         .saved = "SMITH.TAX"},
        {.name = "none", .files = {"JONES.TAX"}, .completed = "SMITH.TAX", .loaded = "SMITH.TAX", .saved = "SMITH.TAX"},
        {.name = "a directory is no match",
         .files = {"smith.tax/"},
         .completed = "SMITH.TAX",
         .loaded = "SMITH.TAX",
         .saved = "SMITH.TAX"},
        {.name = "a directory that does not exist",
         .files = {},
         .completed = "GONE\\SMITH.TAX",
         .loaded = "GONE\\SMITH.TAX",
         .saved = "GONE\\SMITH.TAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TemporaryDirectory directory;
        // An output stream does not create missing directories and fails silently, so without DIR
        // the case that puts a file in it would have nothing to match.
        fs::create_directory("DIR");
        // Names that differ only in case must be separate files here, which needs a case-sensitive
        // file system.
        for (const std::string& file : c.files) {
            if (file.ends_with('/'))
                fs::create_directory(file);
            else
                std::ofstream{file};
        }
        if (c.loaded.empty()) {
            // The message is checked as well as the type, hence the try block instead of
            // EXPECT_THROW. ADD_FAILURE does not throw, so the save below is still checked.
            try {
                MatchedFileName(c.completed, NameUse::Load);
                ADD_FAILURE() << "the load did not fail";
            } catch (const ActionFailure& failure) {
                EXPECT_EQ(std::string(failure.what()), c.failure);
            }
        } else {
            EXPECT_EQ(MatchedFileName(c.completed, NameUse::Load), c.loaded);
        }
        EXPECT_EQ(MatchedFileName(c.completed, NameUse::Save), c.saved);
    }
}

}  // namespace
}  // namespace tax1989
