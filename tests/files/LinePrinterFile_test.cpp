// The printer file LPT1.PRN: appending, waiting for a slow reader, and every way it can be a printer that is not ready.
#include "support/Files.h"
#include "system/LinePrinterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/PrintingFixture.h"
#include "files/VariableList.h"
#include "system/WriteFully.h"

namespace tax1989 {
namespace {

using testing::FileBytes;

using testing::TemporaryDirectory;

std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

// A printing program whose printer is the real file in the current directory.
struct FilePrintingProgram : testing::PrintingProgram {
    explicit FilePrintingProgram(std::chrono::milliseconds patience = PrinterPatience)
        : file(LinePrinterFileName, patience) {
        fileState.screen.colours = state.screen.colours;
    }

    LinePrinterFile file;
    Platform filePlatform{terminal, file, clock};
    ProgramState fileState{filePlatform};
};

// A named pipe LPT1.PRN with a reader holding it open, its capacity cut to
// one page of memory so that a printout fills it.
class PipeReader {
public:
    PipeReader() {
        EXPECT_EQ(::mkfifo(LinePrinterFileName, 0600), 0);
        descriptor_ = ::open(LinePrinterFileName, O_RDONLY | O_NONBLOCK);
        EXPECT_GE(descriptor_, 0);
        capacity = ::fcntl(descriptor_, F_SETPIPE_SZ, 4096);
        EXPECT_GT(capacity, 0);
    }
    ~PipeReader() { ::close(descriptor_); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // What is in the pipe now, up to `most` bytes.
    std::string take(std::size_t most) {
        std::string bytes(most, '\0');
        const ssize_t count = ::read(descriptor_, bytes.data(), most);
        bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return bytes;
    }

    int capacity = 0;

private:
    int descriptor_ = -1;
};

TEST(LinePrinterFile, PrintoutsAreAppendedToTheFile) {
    TemporaryDirectory directory;
    { std::ofstream("LPT1.PRN", std::ios::binary) << "EARLIER\r\n"; }
    FilePrintingProgram program;
    testing::PrintVariableListOf(program.fileState);
    testing::PrintVariableListOf(program.state);  // the same list through the capturing printer
    testing::PrintVariableListOf(program.fileState);
    EXPECT_EQ(FileBytes("LPT1.PRN"), "EARLIER\r\n" + program.printer.bytes + program.printer.bytes);
}

TEST(LinePrinterFile, MissingFileIsCreated) {
    TemporaryDirectory directory;
    FilePrintingProgram program;
    testing::PrintReturnOf(program.fileState);
    testing::PrintReturnOf(program.state);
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
        {.name = "a link to a full device", .make = [] { std::filesystem::create_symlink("/dev/full", "LPT1.PRN"); }},
        {.name = "a dangling link into a missing directory",
         .make = [] { std::filesystem::create_symlink("no/such/printer", "LPT1.PRN"); }},
        {.name = "a link to a printer that is not plugged in",
         .make = [] { std::filesystem::create_symlink("unplugged-printer", "LPT1.PRN"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        c.make();
        FilePrintingProgram program;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            EXPECT_THROW(testing::PrintReturnOf(program.fileState), ActionFailure);
            EXPECT_THROW(testing::PrintVariableListOf(program.fileState), ActionFailure);
        }
        EXPECT_EQ(Names(), std::set<std::string>{"LPT1.PRN"}) << "nothing may be created in the printer's place";
    }
}

// A reader that holds the pipe open and never reads: once the pipe is full
// the printout fails after the patience, and the bytes in the pipe stay
// there as the start of the printout.
TEST(LinePrinterFile, ReaderThatTakesNothingFailsThePrintoutAfterThePatience) {
    TemporaryDirectory directory;
    PipeReader reader;
    FilePrintingProgram program(std::chrono::milliseconds(200));
    EXPECT_THROW(testing::PrintReturnOf(program.fileState), ActionFailure);
    testing::PrintReturnOf(program.state);
    const std::string received = reader.take(static_cast<std::size_t>(reader.capacity));
    // Whole sheets, as many as the pipe holds: the printer takes a sheet in
    // one write, and a pipe takes a write that short whole or not at all.
    ASSERT_GT(received.size(), 0u);
    ASSERT_LT(received.size(), program.printer.bytes.size());
    EXPECT_TRUE(received.ends_with("\f\r\n")) << "the pipe ends with the feed that ejects a sheet";
    EXPECT_EQ(received, program.printer.bytes.substr(0, received.size()));
}

// A reader that takes a little now and then, for longer in all than the
// patience: the printout waits for it and arrives whole.
TEST(LinePrinterFile, SlowReaderThatKeepsTakingBytesIsWaitedFor) {
    TemporaryDirectory directory;
    PipeReader reader;
    FilePrintingProgram program(std::chrono::milliseconds(500));
    testing::PrintReturnOf(program.state);
    const std::string& expected = program.printer.bytes;
    std::string received;
    std::thread slowPrinter([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.size() < expected.size() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            received += reader.take(512);
        }
    });
    const auto started = std::chrono::steady_clock::now();
    testing::PrintReturnOf(program.fileState);
    const auto took = std::chrono::steady_clock::now() - started;
    slowPrinter.join();
    EXPECT_GT(took, std::chrono::milliseconds(500)) << "the reader must have been slower in all than the patience";
    EXPECT_TRUE(received == expected) << received.size() << " of " << expected.size() << " bytes arrived";
}

// A printout waiting for a printer that takes nothing, its patience far
// from over, when the program is told to end: the wait gives up and the
// printout fails at once. (In a child: no wait is ever kept after that.)
TEST(LinePrinterFile, AbandonedWaitFailsThePrintoutAtOnce) {
    TemporaryDirectory directory;
    PipeReader reader;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr int Failed = 0, Printed = 1, TookThePatience = 2;
        FilePrintingProgram program(std::chrono::seconds(60));
        std::thread ending([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            AbandonWaits();
        });
        const auto started = std::chrono::steady_clock::now();
        int outcome = Printed;
        try {
            testing::PrintReturnOf(program.fileState);
        } catch (const ActionFailure&) {
            outcome = std::chrono::steady_clock::now() - started < std::chrono::seconds(30) ? Failed : TookThePatience;
        }
        ending.join();
        ::_exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the printout did not fail; 2: it failed only after the patience";
    EXPECT_TRUE(reader.take(static_cast<std::size_t>(reader.capacity)).starts_with("\f\r\n"));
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
