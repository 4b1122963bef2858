// The real binary run once without a terminal, as the command-line tests run it.
#pragma once

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TmuxSession.h"

namespace tax1989::testing {

struct BinaryRun {
    int status = -1;
    std::string out;  // empty when standard output went to a file of the caller's
    std::string err;
};

// The binary in the current directory with the arguments, standard input
// from /dev/null and both outputs to files, so never a terminal. Standard
// output goes to `output` when given, and is kept there.
inline BinaryRun RunBinary(const std::vector<std::string>& arguments, const std::string& output = {}) {
    std::string command = ShellQuote(TAX1989_BINARY);
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    const std::string outputFile = output.empty() ? ".out" : output;
    const std::string status = RunCommand(command + " < /dev/null > " + ShellQuote(outputFile) + " 2> .err; echo $?");
    BinaryRun run{.status = std::stoi(status), .out = {}, .err = FileBytes(".err")};
    if (output.empty()) {
        run.out = FileBytes(".out");
        std::filesystem::remove(".out");
    }
    std::filesystem::remove(".err");
    return run;
}

// The same, but standard output is a terminal (a pseudo-terminal in raw
// mode, so that `out` holds the bytes exactly as written); standard error
// still goes to a file.
inline BinaryRun RunBinaryOnTerminal(const std::vector<std::string>& arguments) {
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) return {};
    if (child == 0) {
        termios modes{};
        ::tcgetattr(STDOUT_FILENO, &modes);
        ::cfmakeraw(&modes);
        ::tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
        const int nothing = ::open("/dev/null", O_RDONLY);
        const int err = ::open(".err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nothing < 0 || err < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(TAX1989_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(TAX1989_BINARY, argv.data());
        ::_exit(127);
    }
    BinaryRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        if (count > 0) {
            run.out.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the program has ended and the terminal is closed
        }
    }
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = FileBytes(".err");
    std::filesystem::remove(".err");
    return run;
}

}  // namespace tax1989::testing
