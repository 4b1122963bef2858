// The real binary on a pseudo-terminal of the test's own: the mouse reported while it runs, off whenever it gives the terminal back, and clicks that act.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>

#include "support/TestProgram.h"
#include "terminal/TerminalDescription.h"

namespace tax1989 {
namespace {

constexpr std::string_view MouseOn = "\x1b[?1049;1000;1006h";  // with the alternate screen
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr std::string_view LeaveScreen = "\x1b[?1049l";

// A left press and its release on a cell of the page.
std::string Click(int row, int column) {
    const std::string cell = std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
}

// The binary on a pseudo-terminal of 25 x 80 whose description has a mouse,
// in a process group of its own (so that Ctrl+Z stops it), in the current
// directory. Everything it sends is kept.
class BinaryOnPty {
public:
    explicit BinaryOnPty(const char* option = nullptr) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
        const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave < 0) throw std::runtime_error("no pty slave");
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ::ioctl(master_, TIOCSWINSZ, &size);
        child_ = ::fork();
        if (child_ < 0) throw std::runtime_error("no fork");
        if (child_ == 0) {
            ::setpgid(0, 0);
            ::dup2(slave, STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::close(master_);
            ::setenv("TERM", "xterm-256color", 1);
            if (option != nullptr)
                ::execl(TAX1989_BINARY, TAX1989_BINARY, option, static_cast<char*>(nullptr));
            else
                ::execl(TAX1989_BINARY, TAX1989_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(slave);
    }
    ~BinaryOnPty() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(master_);
    }
    BinaryOnPty(const BinaryOnPty&) = delete;
    BinaryOnPty& operator=(const BinaryOnPty&) = delete;

    void type(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // What was sent since the last call, up to and including the first
    // `text` (ten seconds at most, which fails the test); `again` is typed
    // each 300 ms meanwhile when given.
    std::string readUntil(std::string_view text, std::string_view again = {}) {
        const auto start = std::chrono::steady_clock::now();
        auto nextAgain = start;
        std::size_t found = std::string::npos;
        while ((found = pending_.find(text)) == std::string::npos) {
            const auto now = std::chrono::steady_clock::now();
            if (now - start > std::chrono::seconds(10)) {
                ADD_FAILURE() << "the program did not send " << ::testing::PrintToString(std::string(text));
                return std::exchange(pending_, "");
            }
            if (!again.empty() && now >= nextAgain) {
                type(again);
                nextAgain = now + std::chrono::milliseconds(300);
            }
            pollfd watched{.fd = master_, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, 50) > 0) {
                char buffer[4096];
                const ssize_t count = ::read(master_, buffer, sizeof buffer);
                if (count > 0) pending_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        std::string upTo = pending_.substr(0, found + text.size());
        pending_.erase(0, found + text.size());
        return upTo;
    }

    // The status of a child that stopped (WUNTRACED) or ended; -1 when it
    // did neither within ten seconds.
    int wait(int options = 0) {
        int status = 0;
        for (int tries = 0; tries < 1000; ++tries) {
            const pid_t waited = ::waitpid(child_, &status, options | WNOHANG);
            if (waited == child_) {
                if (!WIFSTOPPED(status)) child_ = 0;
                return status;
            }
            ::usleep(10000);
        }
        return -1;
    }
    pid_t pid() const { return child_; }

private:
    int master_ = -1;
    pid_t child_ = -1;
    std::string pending_;
};

bool XtermDescribed() {
    ::setenv("TERM", "xterm-256color", 1);
    return DescribeTerminal(STDIN_FILENO).mouse || DescribeTerminal(STDOUT_FILENO).mouse;
}

TEST(MouseOnTheRealBinary, OnWhileItRunsOffAtCtrlZAndLeavingAndClicksAct) {
    testing::TemporaryDirectory directory;
    BinaryOnPty program;
    const std::string start = program.readUntil("YES, FOR COLOR MONITOR");
    if (start.find(MouseOn) == std::string::npos && !XtermDescribed())
        GTEST_SKIP() << "xterm-256color is not described here";
    EXPECT_NE(start.find(MouseOn), std::string::npos) << "the mouse reports from the start";
    program.type("YES\r");
    // Clicks go on from the instruction screens; on the menu a click off the items does nothing.
    program.readUntil("INPUT first letter", Click(1, 1));

    program.type("\x1a");
    const int stopped = program.wait(WUNTRACED);
    ASSERT_TRUE(stopped != -1 && WIFSTOPPED(stopped)) << "status " << stopped;
    const std::string suspended = program.readUntil(LeaveScreen);
    EXPECT_NE(suspended.find(MouseOff), std::string::npos) << "the mouse is the shell's while stopped";
    ::kill(program.pid(), SIGCONT);
    program.readUntil(MouseOn);

    // Item 15, RETURN TO DOS, on row 20 from column 10.
    program.type(Click(20, 14));
    program.readUntil("YES, if you saved your files");
    program.type("YES\r");
    const std::string last = program.readUntil(LeaveScreen);
    EXPECT_NE(last.find(MouseOff), std::string::npos);
    const int status = program.wait();
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(MouseOnTheRealBinary, NoMouseLeavesTheMouseToTheTerminal) {
    testing::TemporaryDirectory directory;
    BinaryOnPty program("--no-mouse");
    const std::string start = program.readUntil("YES, FOR COLOR MONITOR");
    EXPECT_NE(start.find("\x1b[?1049h"), std::string::npos) << "the alternate screen alone";
    program.type("YES\r\r\r");
    program.readUntil("INPUT first letter");
    program.type("R");
    program.readUntil("YES, if you saved your files");
    program.type("YES\r");
    const std::string last = program.readUntil(LeaveScreen);
    EXPECT_EQ(last.find("\x1b[?1000l"), std::string::npos);
    EXPECT_EQ(start.find(";1000"), std::string::npos) << "a click is never asked for";
    const int status = program.wait();
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace tax1989
