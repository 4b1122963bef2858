// Loading, saving and zeroing the return, and the directory listing and name question before a load or save.
#include "files/ReturnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstddef>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "files/ReturnFile.h"
#include "model/LineNames.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FileNamePrompt = "SELECT A FILE ?????.TAX  ";
constexpr std::string_view FileNameEnding = ".TAX";
constexpr std::string_view FreeSpaceText = "Bytes free";
constexpr int EntriesPerLine = 4;
constexpr std::size_t NameColumns = 8;
constexpr std::size_t ExtensionColumns = 4;  // the dot included
constexpr int QuestionRow = 20;
constexpr int QuestionColumn = 20;

// The new file of a save is hidden from the listing until it is renamed.
constexpr std::string_view SavePattern = ".saving-XXXXXX";

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

struct ListedEntry {
    std::string name;
    bool directory = false;
};

std::vector<ListedEntry> ListedEntries(const fs::path& directory) {
    std::vector<ListedEntry> entries;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) Fail("cannot list", directory);
    // A failing step ends the loop with the error set.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden
        std::error_code ignored;
        entries.push_back({std::move(name), it->is_directory(ignored)});
    }
    if (error) Fail("cannot list", directory);
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    return entries;
}

double FreeBytes(const fs::path& directory) {
    struct statvfs info {};
    if (statvfs(directory.c_str(), &info) != 0) Fail("cannot find the free space of", directory);
    return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

// Clears the screen, lists the directory and asks for the name.
std::string RunFileDialog(ProgramState& state) {
    state.console.clearScreen();
    DirectoryListing(state);
    return AskFileName(state);
}

std::string ReadWholeFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) Fail("no file", path);
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail("cannot open", path);
    std::string bytes;
    char buffer[4096];
    while (file) {
        file.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) Fail("cannot read", path);
    return bytes;
}

// The new file of a save until it is renamed over its target: closed and
// removed on every way out that does not reach the rename.
class NewFile {
public:
    explicit NewFile(const fs::path& directory) : name_((directory / SavePattern).string()) {
        descriptor_ = mkstemp(name_.data());
        if (descriptor_ < 0) Fail("cannot create a file in", directory);
    }
    ~NewFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int descriptor() const { return descriptor_; }

    void close() {
        const int descriptor = std::exchange(descriptor_, -1);
        if (::close(descriptor) != 0) Fail("cannot close", name_);
    }
    void renameTo(const fs::path& target) {
        if (std::rename(name_.c_str(), target.c_str()) != 0) Fail("cannot replace", target);
        renamed_ = true;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

// The mode a save gives its file: that of the file it replaces, or what a
// newly created file would get.
mode_t ModeFor(const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

void WriteAllBytes(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw ActionFailure("cannot write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ListingEntry(std::string_view name, bool directory) {
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    const std::string_view base = hasExtension ? name.substr(0, dot) : name;
    const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view{};
    return Padded(base, NameColumns) + Padded(extension, ExtensionColumns) + (directory ? "<DIR> " : "      ");
}

void DirectoryListing(ProgramState& state) {
    Console& console = state.console;
    std::error_code error;
    const fs::path directory = fs::current_path(error);
    if (error) throw ActionFailure("no current directory");
    // A directory without visible entries is listed as such, not failed, so
    // that a first return can be saved into an empty directory.
    const std::vector<ListedEntry> entries = ListedEntries(directory);
    const double freeBytes = FreeBytes(directory);

    console.writeText(directory.string(), true);
    int onLine = 0;
    for (const ListedEntry& entry : entries) {
        console.writeText(ListingEntry(entry.name, entry.directory), false);
        if (++onLine == EntriesPerLine) {
            console.writeText("", true);
            onLine = 0;
        }
    }
    // The last line of entries is ended, which leaves an empty line after a full one.
    if (!entries.empty()) console.writeText("", true);
    console.writeNumber(freeBytes, false);
    console.writeText(FreeSpaceText, true);
}

std::string CompletedFileName(std::string_view answer) {
    std::string name(answer);
    if (!name.ends_with(FileNameEnding)) name += FileNameEnding;
    return name;
}

fs::path FileSystemPath(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path);
}

std::string AskFileName(ProgramState& state) {
    state.console.placeCursor(QuestionRow, QuestionColumn);
    const std::string answer = state.console.askText(FileNamePrompt);
    if (answer.empty()) return answer;
    return CompletedFileName(answer);
}

void ReplaceFile(const fs::path& target, std::string_view bytes, const ByteWriter& write) {
    // A save through a symbolic link replaces the file it points to.
    fs::path real = target;
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        real = fs::canonical(target, error);
        if (error) Fail("cannot follow", target);
    }
    const fs::path directory = real.has_parent_path() ? real.parent_path() : fs::path(".");
    // The rename could replace a file that writing in place could not, so a
    // file this user may not write is refused as that write would be.
    if (::faccessat(AT_FDCWD, real.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0)
        Fail("may not write", real);
    const mode_t mode = ModeFor(real);

    NewFile file(directory);
    if (::fchmod(file.descriptor(), mode) != 0) Fail("cannot set the mode of a file in", directory);
    write(file.descriptor(), bytes);
    if (::fsync(file.descriptor()) != 0) Fail("cannot flush a file in", directory);
    file.close();
    file.renameTo(real);

    // The rename is durable once the directory is flushed too. The file is
    // already in place, so a directory that cannot be flushed is no failure.
    const int directoryDescriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (directoryDescriptor >= 0) {
        ::fsync(directoryDescriptor);
        ::close(directoryDescriptor);
    }
}

void LoadReturnFile(ProgramState& state) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    const fs::path path = FileSystemPath(name);
    const ReturnFileReading reading = ReadReturnFile(ReadWholeFile(path));
    if (reading.problem == ReturnFileProblem::EndsEarly) Fail("ends before its last value:", path);
    if (reading.problem == ReturnFileProblem::ValueTooLarge) Fail("holds a value too large:", path);
    std::copy(reading.values.begin(), reading.values.end(), state.values.begin());
    // The name follows the amounts: set only once they are all in.
    state.currentFileName = name;
}

void SaveReturnFile(ProgramState& state, const ByteWriter& write) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    ReplaceFile(FileSystemPath(name), ReturnFileText(state.values), write);
    state.currentFileName = name;
}

void ZeroAllValues(ProgramState& state) {
    std::fill(state.values.begin() + OffPage::AgeCount + 1, state.values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
