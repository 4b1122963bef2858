// The real program inside a detached tmux server of its own, for end-to-end sessions.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tax1989::testing {

// One cell of the pane as tmux holds it. Colours are SGR numbers folded to
// 0..15 (30-37 and 40-47 give 0..7, 90-97 and 100-107 give 8..15; a 256-colour
// index is kept as it is); -1 is the terminal's default colour.
struct PaneCell {
    std::string glyph = " ";  // one character, UTF-8
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;

    friend bool operator==(const PaneCell&, const PaneCell&) = default;
};

// Indexed [row - 1][column - 1]; always height rows of width cells.
using PaneCells = std::vector<std::vector<PaneCell>>;

// The cells of a `capture-pane -e` dump: its SGR sequences applied in order
// (tmux carries them across lines), UTF-8 text one cell per character. tmux
// leaves out the cells after the last one written on a line, erased ones
// included, whatever their colours: those have an empty glyph.
PaneCells ParseCapture(std::string_view captured, int width, int height);

class TmuxSession {
public:
    // Starts the program (the path of build/tax1989, which tests know as
    // TAX1989_BINARY) with its arguments in `directory` with the given TERM,
    // on a pane of width x height. The server uses its own socket and no user config. A small
    // shell runs the program: it records the tty settings before and after
    // it and the program's exit status, then prints "AFTER" (in the colours
    // the program left) and stays until the session ends.
    TmuxSession(const std::string& program, const std::string& term, const std::filesystem::path& directory,
                int width = 80, int height = 25, const std::vector<std::string>& arguments = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names ("Enter", "Down", "Escape", "F1", "M-c").
    void keys(const std::vector<std::string>& names);
    // Literal text, one key per character.
    void type(const std::string& text);
    // type() then Enter.
    void answer(const std::string& text);
    // The bytes as one paste, as fast as the program takes them (a paste of
    // any size; type() is limited by the length of a tmux command).
    void paste(const std::string& bytes);

    // The pane as plain text, one line per row; with escapes, tmux's SGR too.
    std::string capture(bool escapes = false) const;
    // One row (1-based) of the plain capture, padded to the pane width.
    std::string row(int number) const;
    // The cells of the pane, text and colours.
    PaneCells cells() const;

    // Polls until the predicate holds on the plain capture; false on timeout.
    bool waitFor(const std::function<bool(const std::string&)>& settled,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool waitForText(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Polls until the program has ended; its exit status as the shell saw it
    // (128 + the signal when a signal ended it), or nothing on timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    void resize(int width, int height);
    // The program's process id, 0 once it has ended.
    int programPid() const;
    // A tmux format of the pane, such as "alternate_on" or "pane_title".
    std::string format(const std::string& name) const;

    // The tty settings (`stty -g`) the shell saw before and after the
    // program; empty until written.
    std::string ttyBefore() const;
    std::string ttyAfter() const;

private:
    std::string tmux(const std::string& arguments) const;

    std::filesystem::path directory_;
    std::string socket_;
    int width_;
    int height_;
};

// Runs a shell command; its standard output.
std::string RunCommand(const std::string& command);
std::string ShellQuote(const std::string& text);
// True when tmux can be run.
bool TmuxAvailable();

}  // namespace tax1989::testing
