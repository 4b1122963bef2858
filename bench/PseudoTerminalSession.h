// The real program on a pseudo-terminal, for the benchmarks that time it or count its bytes from outside.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "support/EmulatedScreen.h"
#include "ui/Page.h"

namespace tax1989::bench {

namespace fs = std::filesystem;

// The program beside this benchmark in the build directory.
inline fs::path ProgramBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "tax1989"; }

// The real program on a pseudo-terminal of 80 x 25 in a directory of its
// own; what it sends is applied to an emulated screen, so each step can wait
// for the screen it needs.
class PseudoTerminalSession {
public:
    explicit PseudoTerminalSession(const fs::path& program) {
        std::string pattern = (fs::temp_directory_path() / "tax1989-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        directory_ = pattern;
        directory_path_ = pattern;
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave = ::ptsname(master_);
        winsize size{};
        size.ws_row = PageRows;
        size.ws_col = PageColumns;
        ::ioctl(master_, TIOCSWINSZ, &size);
        // posix_spawn, not fork: a forked child would carry the benchmark's
        // own pages into its peak until the exec.
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // the terminal opened next becomes its own
        posix_spawn_file_actions_addopen(&actions, 0, slave.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
        posix_spawn_file_actions_addclose(&actions, master_);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
        std::string term = "TERM=xterm-256color";
        char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        char* environment[] = {term.data(), nullptr};
        pid_t child = -1;
        if (::posix_spawn(&child, program.c_str(), &actions, &attributes, arguments, environment) == 0) child_ = child;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    ~PseudoTerminalSession() {
        if (child_ > 0 && !usage_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }
    PseudoTerminalSession(const PseudoTerminalSession&) = delete;
    PseudoTerminalSession& operator=(const PseudoTerminalSession&) = delete;

    bool started() const { return child_ > 0; }
    const fs::path& directory() const { return directory_path_; }
    // What the program has shown, as applied so far.
    const testing::EmulatedScreen& screen() const { return screen_; }
    // A new size for the terminal, which signals the program; the emulated
    // screen takes it with every cell garbage, as a terminal that reflows.
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ::ioctl(master_, TIOCSWINSZ, &size);
        screen_.resize(rows, columns);
    }

    // The program's own peak resident memory so far, in KiB (VmHWM). Read
    // from /proc rather than from the exit's resource usage: a child spawned
    // by vfork reports the parent's peak there until its exec.
    long peakResidentKib() const {
        std::ifstream status("/proc/" + std::to_string(child_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }

    // Reads what the program sends until a row shows the text; false after
    // ten seconds.
    bool waitFor(int row, std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.rowText(row).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char bytes[4096];
            const ssize_t count = ::read(master_, bytes, sizeof bytes);
            if (count <= 0) return false;
            screen_.apply(std::string_view(bytes, static_cast<std::size_t>(count)));
            received_ += static_cast<std::size_t>(count);
        }
        return true;
    }
    // Every byte the program has sent so far.
    std::size_t received() const { return received_; }
    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t written = ::write(master_, keys.data(), keys.size());
            if (written <= 0) return;
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // What the program sent for one key: the time from the key's bytes to
    // the first byte back, and every byte of the frame. A frame is one
    // write, so what follows the first byte without a pause of a
    // millisecond is the rest of it.
    struct Answer {
        std::chrono::nanoseconds firstByte{};
        std::size_t bytes = 0;
    };
    std::optional<Answer> press(std::string_view keys) {
        const auto sent = std::chrono::steady_clock::now();
        type(keys);
        Answer answer;
        for (int waitMilliseconds = 10000; readSome(waitMilliseconds, answer.bytes); waitMilliseconds = 1)
            if (answer.firstByte.count() == 0) answer.firstByte = std::chrono::steady_clock::now() - sent;
        if (answer.bytes == 0) return std::nullopt;
        return answer;
    }
    // Reads what the program sends until nothing more comes for the pause.
    void settle(int quietMilliseconds) {
        std::size_t ignored = 0;
        while (readSome(quietMilliseconds, ignored)) {}
    }
    // Waits for the program to end (draining what it still sends); its
    // resource usage, or nothing after ten seconds.
    std::optional<rusage> finish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            rusage usage{};
            int status = 0;
            if (::wait4(child_, &status, WNOHANG, &usage) == child_) return usage_ = usage;
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            char bytes[4096];
            // Once the program has closed the terminal, reads fail at once;
            // it is then only a moment from its end.
            if (::poll(&ready, 1, 50) > 0 && ::read(master_, bytes, sizeof bytes) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

private:
    // One read of what the program sent, applied to the screen; false when
    // nothing came within the wait.
    bool readSome(int waitMilliseconds, std::size_t& count) {
        pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, waitMilliseconds) <= 0) return false;
        char bytes[4096];
        const ssize_t read = ::read(master_, bytes, sizeof bytes);
        if (read <= 0) return false;
        screen_.apply(std::string_view(bytes, static_cast<std::size_t>(read)));
        count += static_cast<std::size_t>(read);
        received_ += static_cast<std::size_t>(read);
        return true;
    }

    std::string directory_;
    fs::path directory_path_;
    int master_ = -1;
    pid_t child_ = -1;
    std::optional<rusage> usage_;
    std::size_t received_ = 0;
    testing::EmulatedScreen screen_{PageRows, PageColumns};
};

}  // namespace tax1989::bench
