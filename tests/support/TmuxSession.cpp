// Driving tmux from tests: start, type, capture, poll.
#include "support/TmuxSession.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef TAX1989_BINARY
#define TAX1989_BINARY "tax1989"
#endif

namespace tax1989::testing {

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

TmuxSession::TmuxSession(const std::string& term, const std::filesystem::path& directory, int width, int height)
    : width_(width) {
    std::random_device random;
    socket_ = "tax1989-e2e-" + std::to_string(random());
    const std::filesystem::path config = directory / ".tmux-test.conf";
    std::ofstream(config) << "set -g remain-on-exit on\nset -g escape-time 0\nset -g status off\n"
                             "set -g default-terminal tmux-256color\n";
    const std::string command = "cd " + ShellQuote(directory.string()) + " && exec env TERM=" + ShellQuote(term) +
                                " " + ShellQuote(TAX1989_BINARY);
    tmux("-f " + ShellQuote(config.string()) + " new-session -d -s main -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " " + ShellQuote(command));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
    return RunCommand("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::keys(const std::vector<std::string>& names) {
    std::string arguments = "send-keys -t main";
    for (const std::string& name : names) arguments += " " + ShellQuote(name);
    tmux(arguments);
}

void TmuxSession::type(const std::string& text) {
    if (!text.empty()) tmux("send-keys -t main -l " + ShellQuote(text));
}

void TmuxSession::answer(const std::string& text) {
    type(text);
    keys({"Enter"});
}

std::string TmuxSession::capture(bool escapes) const {
    return tmux(std::string("capture-pane -p -t main") + (escapes ? " -e" : ""));
}

std::string TmuxSession::row(int number) const {
    std::istringstream lines(capture());
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r) {
        if (r == number) break;
        line.clear();
    }
    if (static_cast<int>(line.size()) < width_) line.append(static_cast<size_t>(width_) - line.size(), ' ');
    return line;
}

bool TmuxSession::waitFor(const std::function<bool(const std::string&)>& settled,
                          std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (settled(capture())) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeout) const {
    return waitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; }, timeout);
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::string state = tmux("display-message -p -t main '#{pane_dead} #{pane_dead_status}'");
        if (state.rfind("1 ", 0) == 0) return std::stoi(state.substr(2));
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TmuxSession::resize(int width, int height) {
    width_ = width;
    tmux("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
}

int TmuxSession::programPid() const {
    const std::string pid = tmux("display-message -p -t main '#{pane_pid}'");
    return pid.empty() ? 0 : std::stoi(pid);
}

}  // namespace tax1989::testing
