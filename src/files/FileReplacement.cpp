// Replacing a file on disk whole: a new file beside it, flushed, then renamed over it.
#include "files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "ui/Platform.h"
#include "ui/Program.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

// The new file of a save is hidden from the listing until it is renamed.
constexpr std::string_view SavePattern = ".saving-XXXXXX";

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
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
    if (!WriteFully(descriptor, bytes)) throw ActionFailure("cannot write");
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

}  // namespace tax1989
