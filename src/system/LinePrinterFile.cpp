// The printer file: opening without blocking on a pipe, writes that wait with a limit, SIGPIPE kept away.
#include "system/LinePrinterFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "system/ActionFailure.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace {

[[noreturn]] void NotReady() { throw ActionFailure("printer not ready"); }

// Keeps SIGPIPE from ending the program while a write to a pipe whose reader
// has gone returns EPIPE: the signal is blocked around the write and, if the
// write raised it, taken off the pending set before the old mask returns.
// Only around the write itself: a SIGPIPE sent to the program while it
// waits for a stalled printer is a request to end like any other.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    }
    ~SigpipeBlock() {
        if (raised_ && !wasPending_) {
            const timespec noWait{};
            while (sigtimedwait(&pipeOnly_, nullptr, &noWait) == -1 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

    void noteBrokenPipe() { raised_ = true; }

private:
    sigset_t pipeOnly_{};
    sigset_t previous_{};
    bool wasPending_ = false;
    bool raised_ = false;
};

// One write of as many bytes as the printer takes, SIGPIPE kept away.
long WriteKeepingSigpipeAway(int descriptor, std::string_view bytes) {
    ssize_t written = 0;
    int error = 0;
    {
        SigpipeBlock block;
        written = ::write(descriptor, bytes.data(), bytes.size());
        error = errno;
        if (written < 0 && error == EPIPE) block.noteBrokenPipe();
    }
    errno = error;
    return written;
}

int OpenForAppending(const char* path, int flags) {
    int descriptor;
    do {
        descriptor = ::open(path, flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

LinePrinterFile::LinePrinterFile(std::string path, std::chrono::milliseconds patience)
    : path_(std::move(path)), patience_(patience) {}

LinePrinterFile::~LinePrinterFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void LinePrinterFile::open() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    // O_NONBLOCK makes a pipe without a reader fail with ENXIO at once
    // instead of waiting for one; a directory fails with EISDIR. It stays
    // on, so that writes wait in poll, where a limit can be put on them.
    constexpr int Flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int descriptor = OpenForAppending(path_.c_str(), Flags);
    // Nothing there: the file is created, but O_EXCL never follows a link,
    // so a link to a printer that is not plugged in stays a failure.
    if (descriptor < 0 && errno == ENOENT) descriptor = OpenForAppending(path_.c_str(), Flags | O_CREAT | O_EXCL);
    if (descriptor < 0) NotReady();
    descriptor_ = descriptor;
}

void LinePrinterFile::write(std::string_view bytes) {
    if (descriptor_ < 0) NotReady();
    if (!WriteFully(descriptor_, bytes, patience_, WriteKeepingSigpipeAway)) NotReady();
}

void LinePrinterFile::close() {
    if (descriptor_ < 0) return;
    const int descriptor = descriptor_;
    descriptor_ = -1;
    // The descriptor is gone after close whatever it returns; EINTR is no
    // failure of what was written.
    if (::close(descriptor) < 0 && errno != EINTR) NotReady();
}

}  // namespace tax1989
