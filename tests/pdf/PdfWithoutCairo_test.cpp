// --pdf on the real binary when the cairo library cannot be loaded: a plain
// message, exit status 1, and nothing on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::RunCommand;
using testing::ShellQuote;

std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// An empty file by the library's name, found first through
// LD_LIBRARY_PATH, is no library the dynamic loader can open.
TEST(PdfWithoutCairo, SaysSoExitsWithOneAndWritesNothing) {
    testing::TemporaryDirectory directory;
    testing::WriteFile("libcairo.so.2", "");
    const fs::path corpus = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    const fs::path aReturn = fs::directory_iterator(corpus)->path();
    fs::copy_file(aReturn, "R.TAX");
    const std::set<std::string> before = Names(directory.path());

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"print", "R.TAX", "--pdf"}, std::vector<std::string>{"variables", "--pdf"}}) {
        SCOPED_TRACE(arguments.front());
        std::string command =
            "LD_LIBRARY_PATH=" + ShellQuote(directory.path().string()) + " " + ShellQuote(TAX1989_BINARY);
        for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
        const std::string status = RunCommand(command + " < /dev/null > out.pdf 2> err.txt; echo $?");
        EXPECT_EQ(status, "1\n");
        EXPECT_EQ(FileBytes("out.pdf"), "");
        // The loader's own reason follows the message; its words are the system's.
        const std::string err = FileBytes("err.txt");
        const std::string message = "tax1989: a PDF needs the cairo library: ";
        EXPECT_TRUE(err.starts_with(message + (directory.path() / "libcairo.so.2").string() + ":")) << err;
        EXPECT_TRUE(err.ends_with("\n") && err.find('\n') == err.size() - 1) << err;
        fs::remove("out.pdf");
        fs::remove("err.txt");
        EXPECT_EQ(Names(directory.path()), before);
    }
}

}  // namespace
}  // namespace tax1989
