// libFuzzer target: input bytes as a key stream through the whole program, every screen checked after every key.
//
// Byte 0 sets up the run (bit 0: monochrome answer, bit 1: single-page
// display, bit 2: a printer that fails part-way); every further byte is one
// key step: an ordinary key names itself ("1", "5", "\x1b", "\r"), bytes 0x80
// and up name the extended keys and the whole answers in turn.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/ProgramWalk.h"

namespace {

namespace fs = std::filesystem;

// A directory of the fuzzer's own, emptied before each input so that the
// listing and the files depend on the input alone. The program runs in it;
// the fuzzer's own directory is current again between inputs, so relative
// corpus and artifact paths keep working.
class FuzzDirectory {
public:
    FuzzDirectory() {
        std::string pattern = (fs::temp_directory_path() / "tax1989-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~FuzzDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    FuzzDirectory(const FuzzDirectory&) = delete;
    FuzzDirectory& operator=(const FuzzDirectory&) = delete;

    // Enters the emptied directory for the life of the object.
    class Inside {
    public:
        explicit Inside(const FuzzDirectory& directory) : previous_(::open(".", O_RDONLY | O_DIRECTORY)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(directory.path_))
                fs::remove_all(entry.path());
            if (previous_ < 0 || ::chdir(directory.path_.c_str()) != 0) std::abort();
        }
        ~Inside() {
            if (::fchdir(previous_) != 0) std::abort();
            ::close(previous_);
        }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        int previous_;
    };

private:
    fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tax1989;
    static FuzzDirectory directory;
    if (size == 0) return 0;

    const walk::WalkSettings settings = walk::SettingsOfByte(data[0]);
    std::deque<KeyText> keys;
    for (const KeyText& key : walk::StartingKeys(settings)) keys.push_back(key);
    for (std::size_t i = 1; i < size; ++i)
        for (const KeyText& key : walk::StepOfByte(data[i]).keys) keys.push_back(key);

    walk::WalkOutcome outcome;
    {
        FuzzDirectory::Inside inside(directory);
        outcome = walk::RunWalk(settings, keys);
    }
    if (outcome.end == walk::WalkEnd::Violation) {
        std::fprintf(stderr, "key %ld: %s\n", outcome.counts.keys, outcome.violation.c_str());
        std::abort();
    }
    return 0;
}
