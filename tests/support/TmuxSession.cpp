// Driving tmux from tests: start, type, capture, parse the colours, poll.
#include "support/TmuxSession.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tax1989::testing {

namespace {

// Runs a program in a private tmux server and reads back what its pane shows. The constructor
// writes a wrapper script and starts it in a detached session; keys, text and pastes go in through
// tmux commands, and captures come out as text or as parsed cells. The wrapper leaves its results
// in the files named here, inside the session's directory, and the exit and tty queries read those
// files instead of asking tmux. Since the program runs on its own, a test normally waits for a
// screen or an exit before it checks anything.
constexpr const char* WrapperName = ".run-program.sh";
constexpr const char* TtyBeforeName = ".tty-before";
constexpr const char* TtyAfterName = ".tty-after";
constexpr const char* StatusName = ".program-status";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The SGR parameters of one sequence applied to the pen.
void ApplyGraphicRendition(std::string_view parameters, PaneCell& pen) {
    // An omitted parameter counts as 0, so an empty list becomes a single 0 and resets the pen,
    // and "1;;31" reads as 1, 0, 31. Colons separate just as semicolons do.
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (char c : parameters) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c == ';' || c == ':') {
            numbers.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    // The last number has no separator after it, so it is added here.
    numbers.push_back(any ? value : 0);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            const std::string glyph = pen.glyph;
            pen = PaneCell{};
            pen.glyph = glyph;
        } else if (n == 1)
            pen.bold = true;
        else if (n == 5)
            pen.blink = true;
        else if (n == 7)
            pen.reverse = true;
        else if (n == 22)
            pen.bold = false;
        else if (n == 25)
            pen.blink = false;
        else if (n == 27)
            pen.reverse = false;
        else if (n >= 30 && n <= 37)
            pen.foreground = n - 30;
        else if (n == 39)
            pen.foreground = -1;
        else if (n >= 40 && n <= 47)
            pen.background = n - 40;
        else if (n == 49)
            pen.background = -1;
        else if (n >= 90 && n <= 97)
            pen.foreground = n - 90 + 8;
        else if (n >= 100 && n <= 107)
            pen.background = n - 100 + 8;
        else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
            (n == 38 ? pen.foreground : pen.background) = numbers[i + 2];
            // Steps over the 5 and the index, which would otherwise be read as codes of their own:
            // in 38;5;1 the 1 is a colour, not bold.
            i += 2;
        } else if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
            i += 4;  // direct colour: not used by the program
        }
    }
}

// Length of a character judged from its first byte alone; ASCII and stray continuation bytes count
// as 1, so the parser always moves forward.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Collects standard output until the command closes it, then pclose waits for the command to end.
// The exit status is dropped, so a caller that needs it has the command print it, as RunBinary
// does with "echo $?".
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

// Inside single quotes the shell treats everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. Empty text
// becomes '', which still counts as an argument.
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

bool TmuxAvailable() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

PaneCells ParseCapture(std::string_view captured, int width, int height) {
    // Cells the capture never reaches keep this empty glyph, which sets them apart from a blank
    // that was really captured.
    PaneCell uncaptured;
    uncaptured.glyph.clear();
    PaneCells cells(static_cast<std::size_t>(height),
                    std::vector<PaneCell>(static_cast<std::size_t>(width), uncaptured));
    // Declared outside the loop and not reset at a newline, because colours carry on from one line
    // to the next.
    PaneCell pen;
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < captured.size();) {
        const auto c = static_cast<unsigned char>(captured[i]);
        if (c == '\n') {
            ++row;
            column = 0;
            ++i;
            continue;
        }
        if (c == 0x1b) {
            // CSI parameters final; only SGR changes the cells.
            std::size_t end = i + 1;
            if (end < captured.size() && captured[end] == '[') {
                ++end;
                while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7e)) ++end;
                // For ESC[1;31m starting at 0, end is 6 and the parameters are the four characters
                // from 2, "1;31". Sequences with another final byte are skipped without effect.
                if (end < captured.size() && captured[end] == 'm')
                    ApplyGraphicRendition(captured.substr(i + 2, end - i - 2), pen);
            }
            i = end + 1;
            continue;
        }
        // The limit keeps a character cut off at the end of the input from reaching past it.
        const std::size_t length = std::min(Utf8Length(c), captured.size() - i);
        // Text outside the requested size is dropped, but the column still advances, so a long
        // line never wraps into the next row.
        if (row < height && column < width) {
            PaneCell& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell = pen;
            cell.glyph = std::string(captured.substr(i, length));
        }
        ++column;
        i += length;
    }
    return cells;
}

TmuxSession::TmuxSession(const std::string& program, const std::string& term, const std::filesystem::path& directory,
                         int width, int height, const std::vector<std::string>& arguments)
    : directory_(directory), width_(width), height_(height) {
    std::random_device random;
    // A socket name of its own keeps sessions apart and lets the destructor's kill-server end this
    // server only.
    socket_ = "tax1989-e2e-" + std::to_string(random());
    const std::filesystem::path config = directory / ".tmux-test.conf";
    // With no escape delay a lone Escape reaches the program at once, and with the status line off
    // the pane gets the full height.
    std::ofstream(config) << "set -g remain-on-exit on\nset -g escape-time 0\nset -g status off\n"
                             "set -g default-terminal tmux-256color\n";
    // The shell stays after the program, so the terminal it left can be
    // looked at (tmux blanks a dead pane); the destructor ends it.
    std::ofstream(directory / WrapperName) << "stty -g > " << TtyBeforeName << "\n"
                                           << "\"$@\"\nstatus=$?\n"
                                           << "stty -g > " << TtyAfterName << "\n"
                                           << "echo $status > " << StatusName << "\n"
                                           << "printf AFTER\nexec sleep 600\n";
    // exec makes the wrapper shell take over the pane's own process, so pane_pid names the
    // program's parent, which programPid relies on.
    std::string command = "cd " + ShellQuote(directory.string()) + " && exec env -u NO_COLOR TERM=" + ShellQuote(term) +
                          " sh " + WrapperName + " " + ShellQuote(program);
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    // The command is quoted a second time because tmux must receive it as one argument and hand it
    // to a shell of its own.
    tmux("-f " + ShellQuote(config.string()) + " new-session -d -s main -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " " + ShellQuote(command));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

// Error messages are discarded, so a failed tmux command looks like empty output to the callers.
std::string TmuxSession::tmux(const std::string& arguments) const {
    return RunCommand("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::keys(const std::vector<std::string>& names) {
    std::string arguments = "send-keys -t main";
    // Sent without -l, so tmux looks each one up as a key name; type() uses -l to have "Enter"
    // typed as five letters.
    for (const std::string& name : names) arguments += " " + ShellQuote(name);
    tmux(arguments);
}

void TmuxSession::type(const std::string& text) {
    if (!text.empty()) tmux("send-keys -t main -l -- " + ShellQuote(text));  // "--": a text may begin with "-"
}

void TmuxSession::answer(const std::string& text) {
    type(text);
    keys({"Enter"});
}

void TmuxSession::paste(const std::string& bytes) {
    // The bytes travel through a file, so neither shell quoting nor the command length limits
    // them. It is removed only after tmux has loaded it.
    const std::filesystem::path file = directory_ / ".paste";
    std::ofstream(file, std::ios::binary) << bytes;
    tmux("load-buffer -b paste " + ShellQuote(file.string()));
    tmux("paste-buffer -d -b paste -t main");
    std::filesystem::remove(file);
}

std::string TmuxSession::capture(bool escapes) const {
    return tmux(std::string("capture-pane -p -t main") + (escapes ? " -e" : ""));
}

std::string TmuxSession::row(int number) const {
    std::istringstream lines(capture());
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r) {
        if (r == number) break;
        // Clearing each row passed over means that a number beyond the last line yields blanks,
        // not the text of the last row.
        line.clear();
    }
    if (static_cast<int>(line.size()) < width_) line.append(static_cast<size_t>(width_) - line.size(), ' ');
    return line;
}

// -N keeps the blanks at the ends of the rows, which carry colours too.
PaneCells TmuxSession::cells() const { return ParseCapture(tmux("capture-pane -p -e -N -t main"), width_, height_); }

bool TmuxSession::waitFor(const std::function<bool(const std::string&)>& settled,
                          std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The screen is tested before the clock, so the predicate runs at least once even with a
        // zero timeout.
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
        const std::string status = ReadFile(directory_ / StatusName);
        // The closing newline shows that the status was written completely; stoi stops in front of
        // it. The wrapper stores the tty settings before the status, so ttyAfter() can be read
        // once this returns a value.
        if (!status.empty() && status.back() == '\n') return std::stoi(status);
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TmuxSession::resize(int width, int height) {
    // Kept in step with the pane, because row() pads to this width and cells() sizes its grid from
    // both.
    width_ = width;
    height_ = height;
    tmux("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
}

int TmuxSession::programPid() const {
    // A recorded status means the program is over; from then on the wrapper has nothing left to
    // run but its sleep.
    if (!ReadFile(directory_ / StatusName).empty()) return 0;
    const std::string shell = format("pane_pid");
    if (shell.empty()) return 0;
    // Linux lists a task's child process ids here, separated by spaces; the first is taken, and an
    // empty or unreadable list gives 0.
    std::istringstream children(ReadFile("/proc/" + shell + "/task/" + shell + "/children"));
    int pid = 0;
    return children >> pid ? pid : 0;
}

std::string TmuxSession::format(const std::string& name) const {
    // tmux ends its answer with a newline, which would spoil comparisons and the /proc path built
    // from pane_pid.
    std::string value = tmux("display-message -p -t main '#{" + name + "}'");
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

std::string TmuxSession::ttyBefore() const { return ReadFile(directory_ / TtyBeforeName); }
std::string TmuxSession::ttyAfter() const { return ReadFile(directory_ / TtyAfterName); }

}  // namespace tax1989::testing
