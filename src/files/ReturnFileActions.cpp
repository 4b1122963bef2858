// The main menu's return-file actions: load, save and zero.
#include "files/ReturnFileActions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "files/FileDialog.h"
#include "files/NameMatching.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "system/ActionFailure.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

// Why a path cannot be read as a return file, in a few words.
[[noreturn]] void FailToOpen(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw ActionFailure("no such file");
    if (error) throw ActionFailure("cannot open: " + error.message());
    if (fs::is_directory(status)) throw ActionFailure("is a directory");
    throw ActionFailure("not a plain file");
}

// A return file open for reading: only a regular file is opened, and
// without waiting, so that a named pipe or a device put in its place
// between the look and the open cannot hold the load up.
class OpenReturnFile {
public:
    explicit OpenReturnFile(const fs::path& path) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) FailToOpen(path);
        do {
            descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (descriptor_ < 0 && errno == EINTR);
        if (descriptor_ < 0) throw ActionFailure(std::string("cannot open: ") + std::strerror(errno));
        struct stat info {};
        if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(descriptor_);
            throw ActionFailure("not a plain file");
        }
    }
    ~OpenReturnFile() { ::close(descriptor_); }
    OpenReturnFile(const OpenReturnFile&) = delete;
    OpenReturnFile& operator=(const OpenReturnFile&) = delete;

    // The next piece of the file; empty at its end.
    std::string_view next() {
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer_.get(), BufferSize);
            if (count >= 0) return {buffer_.get(), static_cast<std::size_t>(count)};
            if (errno != EINTR) throw ActionFailure(std::string("cannot read: ") + std::strerror(errno));
        }
    }

private:
    int descriptor_ = -1;
    static constexpr std::size_t BufferSize = std::size_t{64} * 1024;
    // Not cleared first: read() fills what is used of it.
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
};

}  // namespace

LoadedReturn ReadNamedReturnFile(const std::string& completed) {
    const std::string name = MatchedFileName(completed, NameUse::Load);
    ReturnFileReading reading;
    {
        OpenReturnFile file(FileSystemPath(name));
        reading = ReadReturnFile([&file] { return file.next(); });
    }
    if (reading.problem == ReturnFileProblem::EndsEarly) throw ActionFailure("ends before its 256th value");
    if (reading.problem == ReturnFileProblem::ValueTooLarge)
        throw ActionFailure("holds a value too large for an amount");
    if (reading.problem == ReturnFileProblem::LineTooLong) throw ActionFailure("holds a line longer than 1 MiB");
    return {.name = name, .values = reading.values};
}

void PutLoadedReturn(EditedReturn& taxReturn, const LoadedReturn& loaded) {
    std::copy(loaded.values.begin(), loaded.values.end(), taxReturn.values.begin());
    taxReturn.lastLoadedOrSaved = taxReturn.values;
    // The name follows the amounts: set only once they are all in.
    taxReturn.currentFileName = loaded.name;
}

void LoadReturnFile(Screen& screen, EditedReturn& taxReturn) {
    const std::string name = RunFileDialog(screen);
    if (name.empty()) return;
    PutLoadedReturn(taxReturn, ReadNamedReturnFile(name));
}

void SaveReturnFile(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write) {
    const std::string answer = RunFileDialog(screen);
    if (answer.empty()) return;
    const std::string name = MatchedFileName(answer, NameUse::Save);
    ReplaceFile(FileSystemPath(name), ReturnFileText(taxReturn.values), write);
    taxReturn.lastLoadedOrSaved = taxReturn.values;
    taxReturn.currentFileName = name;
}

void ZeroAllValues(LineValues& values) {
    std::fill(values.begin() + OffPage::AgeCount + 1, values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
