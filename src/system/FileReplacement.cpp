// Replacing a file on disk whole: a new file beside it, flushed, then renamed over it; leftovers of ended processes removed.
#include "system/FileReplacement.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX kill(), not the C header
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "system/ActionFailure.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

// The new file of a save is ".saving-<process id>-<number>": hidden from the
// listing, and telling whose it is.
constexpr std::string_view SavingPrefix = ".saving-";
constexpr int NameAttempts = 100;

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

fs::path SavingName(const fs::path& directory) {
    static unsigned number = 0;
    return directory / (std::string(SavingPrefix) + std::to_string(::getpid()) + "-" + std::to_string(number++));
}

// True for the name of a save's new file whose process no longer exists.
bool LeftByAnEndedProcess(std::string_view name) {
    if (!name.starts_with(SavingPrefix)) return false;
    name.remove_prefix(SavingPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos) return false;
    pid_t process = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, process);
    if (error != std::errc() || end != name.data() + dash || process <= 0 || process == ::getpid()) return false;
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// Best effort: a leftover that cannot be removed now is removed by a later save.
void RemoveLeftovers(const fs::path& directory) {
    std::error_code error;
    fs::directory_iterator entry(directory, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        if (!LeftByAnEndedProcess(entry->path().filename().native())) continue;
        struct stat info {};
        if (::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(entry->path().c_str());
    }
}

// The new file of a save until it is renamed over its target: closed and
// removed on every way out that does not reach the rename. An unnamed file
// has nothing to remove until it is linked in, just before the rename.
class NewFile {
public:
    NewFile(const fs::path& directory, NewFileKind kind) : directory_(directory) {
        // Linking an unnamed file in goes through /proc.
        if (kind == NewFileKind::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0)
            descriptor_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        for (int attempt = 0; descriptor_ < 0 && attempt < NameAttempts; ++attempt) {
            fs::path name = SavingName(directory);
            descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (descriptor_ >= 0)
                name_ = std::move(name);
            else if (errno != EEXIST)
                break;
        }
        if (descriptor_ < 0) Fail("cannot create a file in", directory);
    }
    ~NewFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!name_.empty() && !renamed_) ::unlink(name_.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int descriptor() const { return descriptor_; }

    // Gives the complete file its name, if it has none yet, and closes it.
    void close() {
        if (name_.empty()) link();
        const int descriptor = std::exchange(descriptor_, -1);
        if (::close(descriptor) != 0) Fail("cannot close", name_);
    }
    void renameTo(const fs::path& target) {
        if (std::rename(name_.c_str(), target.c_str()) != 0) Fail("cannot replace", target);
        renamed_ = true;
    }

private:
    void link() {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < NameAttempts; ++attempt) {
            fs::path name = SavingName(directory_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) break;
        }
        Fail("cannot name a file in", directory_);
    }

    fs::path directory_;
    fs::path name_;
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
    if (!WriteFully(descriptor, bytes)) throw ActionFailure("cannot write");
}

void ReplaceFile(const fs::path& target, std::string_view bytes, const ByteWriter& write, NewFileKind kind) {
    // A save through a symbolic link replaces the file it points to.
    fs::path real = target;
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        real = fs::canonical(target, error);
        if (error) Fail("cannot follow", target);
    }
    // A rename would put a regular file in the place of a pipe or a device
    // (as the superuser even of one in /dev), so only a regular file goes.
    struct stat existing {};
    if (::stat(real.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) Fail("not a regular file:", real);
    const fs::path directory = real.has_parent_path() ? real.parent_path() : fs::path(".");
    // The rename could replace a file that writing in place could not, so a
    // file this user may not write is refused as that write would be.
    if (::faccessat(AT_FDCWD, real.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0)
        Fail("may not write", real);
    const mode_t mode = ModeFor(real);

    RemoveLeftovers(directory);
    NewFile file(directory, kind);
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

}  // namespace tax1989
