// The main menu's return-file actions: load, save and zero.
#include "files/ReturnFileActions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/FileDialog.h"
#include "files/ReturnFile.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

// A return file open for reading: only a regular file is opened, and
// without waiting, so that a named pipe or a device put in its place
// between the look and the open cannot hold the load up.
class OpenReturnFile {
public:
    explicit OpenReturnFile(const fs::path& path) : path_(path) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) Fail("no file", path);
        do {
            descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (descriptor_ < 0 && errno == EINTR);
        if (descriptor_ < 0) Fail("cannot open", path);
        struct stat info {};
        if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(descriptor_);
            Fail("no file", path);
        }
    }
    ~OpenReturnFile() { ::close(descriptor_); }
    OpenReturnFile(const OpenReturnFile&) = delete;
    OpenReturnFile& operator=(const OpenReturnFile&) = delete;

    // The next piece of the file; empty at its end.
    std::string_view next() {
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
            if (count >= 0) return {buffer_.data(), static_cast<std::size_t>(count)};
            if (errno != EINTR) Fail("cannot read", path_);
        }
    }

private:
    fs::path path_;
    int descriptor_ = -1;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
};

}  // namespace

void LoadReturnFile(ProgramState& state) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    const fs::path path = FileSystemPath(name);
    ReturnFileReading reading;
    {
        OpenReturnFile file(path);
        reading = ReadReturnFile([&file] { return file.next(); });
    }
    if (reading.problem == ReturnFileProblem::EndsEarly) Fail("ends before its last value:", path);
    if (reading.problem == ReturnFileProblem::ValueTooLarge) Fail("holds a value too large:", path);
    if (reading.problem == ReturnFileProblem::LineTooLong) Fail("holds a line too long:", path);
    std::copy(reading.values.begin(), reading.values.end(), state.values.begin());
    state.lastLoadedOrSaved = state.values;
    // The name follows the amounts: set only once they are all in.
    state.currentFileName = name;
}

void SaveReturnFile(ProgramState& state, const ByteWriter& write) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    ReplaceFile(FileSystemPath(name), ReturnFileText(state.values), write);
    state.lastLoadedOrSaved = state.values;
    state.currentFileName = name;
}

void ZeroAllValues(ProgramState& state) {
    std::fill(state.values.begin() + 1, state.values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
