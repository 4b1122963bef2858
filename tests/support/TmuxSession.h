// The real program inside a detached tmux server of its own, for end-to-end sessions.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tax1989::testing {

class TmuxSession {
public:
    // Starts the program in `directory` with the given TERM, on a pane of
    // width x height. The server uses its own socket and no user config.
    TmuxSession(const std::string& term, const std::filesystem::path& directory, int width = 80, int height = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names ("Enter", "Down", "Escape", "F1", "M-c").
    void keys(const std::vector<std::string>& names);
    // Literal text, one key per character.
    void type(const std::string& text);
    // type() then Enter.
    void answer(const std::string& text);

    // The pane as plain text, one line per row; with escapes, tmux's SGR too.
    std::string capture(bool escapes = false) const;
    // One row (1-based) of the plain capture, padded to the pane width.
    std::string row(int number) const;

    // Polls until the predicate holds on the plain capture; false on timeout.
    bool waitFor(const std::function<bool(const std::string&)>& settled,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool waitForText(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Polls until the program has ended; its exit status, or nothing on timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    void resize(int width, int height);
    int programPid() const;

private:
    std::string tmux(const std::string& arguments) const;

    std::string socket_;
    int width_;
};

// Runs a shell command; its standard output.
std::string RunCommand(const std::string& command);
std::string ShellQuote(const std::string& text);

}  // namespace tax1989::testing
