// The real binary on a pseudo-terminal the test holds: keys that a slow link delivers in pieces act as the keys they are.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "e2e/PtyProgram.h"
#include "support/TestProgram.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One key whose bytes arrive in two pieces, the second `gap` after the first.
struct SplitKey {
    const char* name;
    std::string head, tail;
    milliseconds gap;
    KeyText key;
};

// On FORM 1040 PAGE 1, the cursor on line 7 holding 21500, Delete, F5 and
// a click arrive cut where a slow link cut them; then a digit, Esc and
// Enter 10 ms apart, and the program is ended by SIGTERM. The rescued
// return is the twin's, which was given the keys whole: no piece of a
// sequence was typed (a cut Delete once gave 215003, F5 215005, and a cut
// click typed 0 and opened the help).
TEST(KeysInPieces, ActAsTheKeysTheyAreOnTheRealBinary) {
    testing::TemporaryDirectory directory;
    testing::PtyProgram program(directory.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.typeAReturn());
    program.type("1");
    ASSERT_TRUE(program.waitFor("FORM 1040 PAGE 1"));
    const KeyText down = ExtendedKey(ScanCode::Down);
    program.type("\x1b[B\x1b[B", {down, down});

    const SplitKey keys[] = {
        {"Delete after ESC [, 40 ms", "\x1b[", "3~", milliseconds(40), ExtendedKey(ScanCode::Delete)},
        {"Delete after ESC [, 100 ms", "\x1b[", "3~", milliseconds(100), ExtendedKey(ScanCode::Delete)},
        {"F5 after ESC [ 1, 100 ms", "\x1b[1", "5~", milliseconds(100), ExtendedKey(ScanCode::F5)},
        {"F5 after ESC [ 1 5, 250 ms", "\x1b[15", "~", milliseconds(250), ExtendedKey(ScanCode::F5)},
        // A press on row 8, column 40, and its release.
        {"a click after ESC [ < 0 ; 4, 100 ms", "\x1b[<0;4", "0;8M", milliseconds(100), MouseClickKey(8, 40)},
        {"its release after ESC [ <, 40 ms", "\x1b[<", "0;40;8m", milliseconds(40), KeyText()},
        {"Up after ESC [, 250 ms", "\x1b[", "A", milliseconds(250), ExtendedKey(ScanCode::Up)},
    };
    for (const SplitKey& key : keys) {
        program.type(key.head, {});
        std::this_thread::sleep_for(key.gap);
        program.type(key.tail, key.key.empty() ? std::vector<KeyText>{} : std::vector<KeyText>{key.key});
    }
    program.type("4");
    // Esc recalculates, Enter leaves the page: neither is lost.
    program.type("\x1b", {OrdinaryKey('\x1b')});
    std::this_thread::sleep_for(milliseconds(10));
    program.type("\r", {OrdinaryKey('\r')});
    ASSERT_TRUE(program.waitFor("INPUT first letter")) << "the page was not left";

    const std::string expected = program.returnFileText();
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    testing::PtyProgram::Clock::duration took{};
    const std::optional<int> status = program.waitForEnd(took);
    ASSERT_TRUE(status.has_value()) << "still running";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
    EXPECT_EQ(ReadFile(directory.path() / "RESCUE.TAX"), expected);
}

}  // namespace
}  // namespace tax1989
