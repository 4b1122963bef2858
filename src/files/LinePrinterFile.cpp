// The printer file: opening without blocking on a pipe, whole writes, SIGPIPE kept away.
#include "files/LinePrinterFile.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "ui/Program.h"

namespace tax1989 {

namespace {

[[noreturn]] void NotReady() { throw ActionFailure("printer not ready"); }

// Keeps SIGPIPE from ending the program while a write to a pipe whose reader
// has gone returns EPIPE: the signal is blocked around the write and, if the
// write raised it, taken off the pending set before the old mask returns.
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
            while (sigtimedwait(&pipeOnly_, nullptr, &noWait) == -1 && errno == EINTR) {
            }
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

}  // namespace

LinePrinterFile::LinePrinterFile(std::string path) : path_(std::move(path)) {}

LinePrinterFile::~LinePrinterFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void LinePrinterFile::open() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    // O_NONBLOCK makes a pipe without a reader fail with ENXIO at once
    // instead of waiting for one; a directory fails with EISDIR.
    int descriptor;
    do {
        descriptor = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) NotReady();
    // Once open, writes wait for a slow reader like a printer that is busy.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(descriptor);
        NotReady();
    }
    descriptor_ = descriptor;
}

void LinePrinterFile::write(std::string_view bytes) {
    if (descriptor_ < 0) NotReady();
    SigpipeBlock block;
    if (!WriteFully(descriptor_, bytes)) {
        if (errno == EPIPE) block.noteBrokenPipe();
        NotReady();
    }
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
