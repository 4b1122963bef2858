// Replacing a file on disk: saves killed at any moment leave a whole file, and the next save leaves no new file behind.
#include "system/FileReplacement.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "support/TestProgram.h"
#include "system/ActionFailure.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& directory = ".") {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has just ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

struct KindCase {
    const char* name;
    NewFileKind kind;
};
const KindCase Kinds[] = {
    {"an unnamed new file", NewFileKind::UnnamedWherePossible},
    {"a named new file", NewFileKind::Named},
};

// Saves killed at random moments, over and over: the file is always one
// whole version or the other, and one more save leaves nothing but it.
TEST(ReplaceFile, SavesKilledAtAnyMomentLeaveAWholeFileAndTheNextSaveCleansUp) {
    const std::string versions[] = {std::string(3000, 'A'), std::string(5000, 'B')};
    for (const KindCase& k : Kinds) {
        SCOPED_TRACE(k.name);
        TemporaryDirectory directory;
        ReplaceFile("SMITH.TAX", versions[0]);
        std::minstd_rand random(7);
        for (int run = 0; run < 40; ++run) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    for (unsigned save = 0;; ++save)
                        ReplaceFile("SMITH.TAX", versions[save % 2], WriteAllBytes, k.kind);
                } catch (...) {}
                ::_exit(1);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed in run " << run;
            const std::string now = FileBytes("SMITH.TAX");
            ASSERT_TRUE(now == versions[0] || now == versions[1]) << "a torn file of " << now.size() << " bytes";
        }
        ReplaceFile("SMITH.TAX", "LAST", WriteAllBytes, k.kind);
        EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
        EXPECT_EQ(FileBytes("SMITH.TAX"), "LAST");
    }
}

// A write that fails part-way (a full disk, a size limit) leaves the old
// file whole and no new file, whichever kind it was.
TEST(ReplaceFile, FailedWriteLeavesTheOldFileAndNoNewOne) {
    const ByteWriter failsHalfWay = [](int descriptor, std::string_view bytes) {
        WriteAllBytes(descriptor, bytes.substr(0, bytes.size() / 2));
        throw ActionFailure("no space left on the device");
    };
    for (const KindCase& k : Kinds) {
        SCOPED_TRACE(k.name);
        TemporaryDirectory directory;
        std::ofstream("SMITH.TAX") << "OLD";
        EXPECT_THROW(ReplaceFile("SMITH.TAX", std::string(4000, 'N'), failsHalfWay, k.kind), ActionFailure);
        EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TAX"});
        EXPECT_EQ(FileBytes("SMITH.TAX"), "OLD");
    }
}

// Only a new file of a process that has ended goes; anything else that
// merely looks like one stays.
TEST(ReplaceFile, RemovesOnlyTheNewFilesOfEndedProcesses) {
    TemporaryDirectory directory;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool directory = false;
        bool stays;
    };
    const Case cases[] = {
        {.name = ".saving-" + ended + "-0", .stays = false},
        {.name = ".saving-" + ended + "-17", .stays = false},
        {.name = ".saving-" + running + "-0", .stays = true},
        {.name = ".saving-" + self + "-999", .stays = true},
        {.name = ".saving-" + ended + "-dir", .directory = true, .stays = true},
        {.name = ".saving-Ab3xYz", .stays = true},  // no process id in it
        {.name = ".saving--" + ended, .stays = true},
        {.name = ".saving-" + ended + "x-0", .stays = true},
        {.name = "saving-" + ended + "-0", .stays = true},
    };
    std::set<std::string> expected{"SMITH.TAX"};
    for (const Case& c : cases) {
        if (c.directory)
            fs::create_directory(c.name);
        else
            std::ofstream(c.name) << "left";
        if (c.stays) expected.insert(c.name);
    }
    ReplaceFile("SMITH.TAX", "NEW");
    EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace tax1989
