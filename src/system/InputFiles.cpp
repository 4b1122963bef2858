// The input stream on a descriptor: opened by name or standard input, read again after an interruption.
#include "system/InputFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tax1989 {

namespace {

std::string SystemReason(int error) {
    if (error == ENOENT) return "no such file";
    if (error == EISDIR) return "is a directory";
    return std::strerror(error);
}

}  // namespace

InputStream::InputStream(const std::string& name)
    : descriptor_(name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)),
      ownsDescriptor_(name != "-") {
    if (descriptor_ < 0) failure_ = SystemReason(errno);
}

InputStream::~InputStream() {
    if (ownsDescriptor_ && descriptor_ >= 0) ::close(descriptor_);
}

std::optional<std::size_t> InputStream::read(char* buffer, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            failure_ = SystemReason(errno);
            return std::nullopt;
        }
    }
}

}  // namespace tax1989
