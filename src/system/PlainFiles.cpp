// Plain files read a piece at a time and made new: the return files and the rescue file.
#include "system/PlainFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "system/ActionFailure.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

// Why a path cannot be read as a plain file, in a few words.
[[noreturn]] void FailToOpen(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw ActionFailure("no such file");
    if (error) throw ActionFailure("cannot open: " + error.message());
    if (fs::is_directory(status)) throw ActionFailure("is a directory");
    throw ActionFailure("not a plain file");
}

}  // namespace

PlainFileReader::PlainFileReader(const fs::path& path) {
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

PlainFileReader::~PlainFileReader() { ::close(descriptor_); }

std::string_view PlainFileReader::next() {
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer_.get(), BufferSize);
        if (count >= 0) return {buffer_.get(), static_cast<std::size_t>(count)};
        if (errno != EINTR) throw ActionFailure(std::string("cannot read: ") + std::strerror(errno));
    }
}

NewFileOutcome WriteNewFile(int directory, const std::string& name, std::string_view bytes) {
    // O_EXCL: nothing that stands at the name, a link included, is opened.
    const int file = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0) return errno == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::Failed;
    bool written = WriteFully(file, bytes);
    written = ::close(file) == 0 && written;
    if (written) return NewFileOutcome::Written;
    ::unlinkat(directory, name.c_str(), 0);
    return NewFileOutcome::Failed;
}

}  // namespace tax1989
