// Whole writes to a descriptor: the one loop that every writer of the program uses.
#include "system/WriteFully.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>

namespace tax1989 {

namespace {
volatile std::sig_atomic_t waitsAbandoned = 0;
// The longest single wait in poll: a request to stop waiting that comes
// just before poll is seen within this time.
constexpr long long LongestPoll = 50;
}  // namespace

void AbandonWaits() { waitsAbandoned = 1; }

bool WaitsAbandoned() { return waitsAbandoned != 0; }

namespace {
long PlainWrite(int descriptor, std::string_view bytes) { return ::write(descriptor, bytes.data(), bytes.size()); }
}  // namespace

bool WriteFully(int descriptor, std::string_view bytes, std::chrono::milliseconds patience) {
    return WriteFully(descriptor, bytes, patience, PlainWrite);
}

bool WriteFully(int descriptor, std::string_view bytes, std::chrono::milliseconds patience, WriteAttempt attempt) {
    using SteadyClock = std::chrono::steady_clock;
    std::optional<SteadyClock::time_point> deadline;  // from the first refusal after the last byte taken
    bool saidReady = false;
    while (!bytes.empty()) {
        const long written = attempt(descriptor, bytes);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            deadline.reset();
            saidReady = false;
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) {
            errno = 0;
            return false;
        }
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || patience <= std::chrono::milliseconds::zero()) return false;
        if (waitsAbandoned) {
            errno = ECANCELED;
            return false;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (!deadline) deadline = now + patience;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        // A device that claims to be ready and still takes nothing gets a
        // moment before the next try, not a busy loop.
        if (saidReady) {
            ::poll(nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 20)));
            saidReady = false;
            continue;
        }
        pollfd watched{.fd = descriptor, .events = POLLOUT, .revents = 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), LongestPoll)));
        if (ready < 0 && errno != EINTR) return false;
        saidReady = ready > 0;
    }
    return true;
}

}  // namespace tax1989
