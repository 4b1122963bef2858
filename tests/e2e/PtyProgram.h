// The real binary on a pseudo-terminal the test holds, with a twin in the test's own process given the same keys.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/ProgramTwin.h"
#include "files/ReturnFile.h"

namespace tax1989::testing {

// The program on a pseudo-terminal of 80 by 25 in its own directory, with a
// twin that is given the same keys, so that the return it holds is known.
class PtyProgram {
public:
    using Clock = std::chrono::steady_clock;
    explicit PtyProgram(const std::filesystem::path& directory) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (::chdir(directory.c_str()) != 0) ::_exit(126);
            // Whatever the test runner ignores (SIGPIPE, often), the program
            // starts as from a shell.
            for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
            ::setenv("TERM", "xterm-256color", 1);
            ::execl(TAX1989_BINARY, TAX1989_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeTerminal();
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    pid_t pid() const { return pid_; }

    // Reads what the program shows until the text has come after what was
    // waited for before; false after ten seconds without it.
    bool waitFor(const std::string& text) {
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            const std::size_t found = shown_.find(text, seen_);
            if (found != std::string::npos) {
                seen_ = found + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count <= 0) return false;
            shown_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Bytes to the program as typed, and their keys to the twin.
    void type(const std::string& bytes, const std::vector<KeyText>& keys) {
        std::string_view left = bytes;
        while (!left.empty()) {
            const ssize_t written = ::write(master_, left.data(), left.size());
            if (written <= 0) return;
            left.remove_prefix(static_cast<std::size_t>(written));
        }
        for (const KeyText& key : keys) twin_.press(key);
    }
    void type(const std::string& text) {
        std::vector<KeyText> keys;
        for (const char c : text) keys.push_back(OrdinaryKey(c));
        type(text, keys);
    }

    // Past the colour question and both instruction screens, then the wages
    // of a single filer on FORM 1040 PAGE 1, and back on the menu.
    bool typeAReturn() {
        if (!waitFor("YES, FOR COLOR MONITOR")) return false;
        type("YES\r\r\r");
        if (!waitFor("INPUT first letter")) return false;
        type("1");
        if (!waitFor("FORM 1040 PAGE 1")) return false;
        const KeyText down = ExtendedKey(ScanCode::Down);
        type("1\x1b[B1\x1b[B21500", {OrdinaryKey('1'), down, OrdinaryKey('1'), down, OrdinaryKey('2'), OrdinaryKey('1'),
                                     OrdinaryKey('5'), OrdinaryKey('0'), OrdinaryKey('0')});
        type("\r");
        return waitFor("INPUT first letter");
    }

    // The return as the program holds it now.
    std::string returnFileText() {
        twin_.settled();
        return ReturnFileText(twin_.state().taxReturn.values);
    }

    // The bytes the program has written that nobody has read.
    int unread() const {
        int count = 0;
        return ::ioctl(master_, FIONREAD, &count) == 0 ? count : -1;
    }

    void closeTerminal() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // The wait status once the program has ended, or nothing after ten
    // seconds; the time it took from the call.
    std::optional<int> waitForEnd(Clock::duration& took) {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                took = Clock::now() - start;
                status_ = status;
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string shown_;
    std::size_t seen_ = 0;
    ProgramTwin twin_;
};

}  // namespace tax1989::testing
