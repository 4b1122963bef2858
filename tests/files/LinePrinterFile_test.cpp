// The printer file LPT1.PRN: appending, and every way it can be a printer that is not ready.
#include "files/LinePrinterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/PrintedReturn.h"
#include "files/PrintingFixture.h"
#include "files/VariableList.h"

namespace tax1989 {
namespace {

using testing::TemporaryDirectory;

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A printing program whose printer is the real file in the current directory.
struct FilePrintingProgram : testing::PrintingProgram {
    LinePrinterFile file;
    Platform filePlatform{terminal, file, clock};
    ProgramState fileState{filePlatform};

    FilePrintingProgram() {
        fileState.catalogue = state.catalogue;
        fileState.colours = state.colours;
    }
};

TEST(LinePrinterFile, PrintoutsAreAppendedToTheFile) {
    TemporaryDirectory directory;
    {
        std::ofstream("LPT1.PRN", std::ios::binary) << "EARLIER\r\n";
    }
    FilePrintingProgram program;
    PrintVariableList(program.fileState);
    PrintVariableList(program.state);  // the same list through the capturing printer
    PrintVariableList(program.fileState);
    EXPECT_EQ(FileBytes("LPT1.PRN"), "EARLIER\r\n" + program.printer.bytes + program.printer.bytes);
}

TEST(LinePrinterFile, MissingFileIsCreated) {
    TemporaryDirectory directory;
    FilePrintingProgram program;
    PrintReturn(program.fileState, {});
    PrintReturn(program.state, {});
    EXPECT_EQ(FileBytes("LPT1.PRN"), program.printer.bytes);
}

TEST(LinePrinterFile, PrinterThatIsNotReadyFailsEveryTime) {
    struct Case {
        std::string name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {.name = "a directory", .make = [] { std::filesystem::create_directory("LPT1.PRN"); }},
        {.name = "a named pipe nobody reads", .make = [] { ASSERT_EQ(::mkfifo("LPT1.PRN", 0600), 0); }},
        {.name = "a link to a full device",
         .make = [] { std::filesystem::create_symlink("/dev/full", "LPT1.PRN"); }},
        {.name = "a dangling link into a missing directory",
         .make = [] { std::filesystem::create_symlink("no/such/printer", "LPT1.PRN"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        c.make();
        FilePrintingProgram program;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            EXPECT_THROW(PrintReturn(program.fileState, {}), ActionFailure);
            EXPECT_THROW(PrintVariableList(program.fileState), ActionFailure);
        }
    }
}

// A reader that goes away in the middle: the write fails with EPIPE instead
// of the signal ending the program, and what the reader took stays taken.
TEST(LinePrinterFile, PipeWhoseReaderLeavesFailsWithoutEndingTheProgram) {
    TemporaryDirectory directory;
    ASSERT_EQ(::mkfifo("LPT1.PRN", 0600), 0);
    const int reader = ::open("LPT1.PRN", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    LinePrinterFile printer;
    printer.open();
    printer.write("FIRST\r\n");
    char received[16] = {};
    ASSERT_EQ(::read(reader, received, sizeof received), 7);
    EXPECT_EQ(std::string(received, 7), "FIRST\r\n");
    ::close(reader);
    EXPECT_THROW(printer.write("SECOND\r\n"), ActionFailure);
    printer.close();
    // With nobody reading any more the pipe is a printer that is not ready.
    EXPECT_THROW(printer.open(), ActionFailure);
}

TEST(LinePrinterFile, WritingWithoutOpeningFails) {
    TemporaryDirectory directory;
    LinePrinterFile printer;
    EXPECT_THROW(printer.write("X"), ActionFailure);
    EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
}

}  // namespace
}  // namespace tax1989
