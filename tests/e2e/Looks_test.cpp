// The themes on the real binary in tmux: the selection's colours, no blinking where none is wanted, the
// cursor on the selection, the settings file read and its bad lines named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestProgram.h"
#include "support/TmuxSession.h"

namespace tax1989 {
namespace {

namespace fs = std::filesystem;
using testing::PaneCell;
using testing::TmuxSession;

struct LookCase {
    const char* name;
    const char* term;
    std::vector<std::string> arguments;
    const char* environment;  // set for the program, as shell words
    // The selected menu item and the current amount field, as SGR colours
    // folded to 0..15 (bright ones as bold on eight colours).
    int selectedForeground;
    int selectedBackground;
    bool blink;
    int fieldForeground = -1;  // the field's, when not the item's
    int fieldBackground = -1;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c) { return out << c.name; }

class Looks : public ::testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }

    // The program started by a script that sets the case's environment,
    // with the settings looked for in the session's own directory only.
    std::unique_ptr<TmuxSession> start(const LookCase& c) {
        const fs::path script = directory_.path() / ".program.sh";
        std::ofstream(script) << "#!/bin/sh\nXDG_CONFIG_HOME=" << testing::ShellQuote(configuration().string())
                              << " HOME=" << testing::ShellQuote(directory_.path().string()) << " " << c.environment
                              << " exec " << testing::ShellQuote(TAX1989_BINARY) << " \"$@\" 2>"
                              << testing::ShellQuote((directory_.path() / "stderr").string()) << "\n";
        fs::permissions(script, fs::perms::owner_all);
        return std::make_unique<TmuxSession>(script.string(), c.term, directory_.path(), 80, 25, c.arguments);
    }
    fs::path configuration() const { return directory_.path() / "config"; }
    std::string standardError() const {
        std::ifstream in(directory_.path() / "stderr");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Where tmux has the cursor, 1-based, and whether it shows.
    static void expectCursorAt(const TmuxSession& session, int row, int column) {
        EXPECT_EQ(session.format("cursor_y"), std::to_string(row - 1));
        EXPECT_EQ(session.format("cursor_x"), std::to_string(column - 1));
        EXPECT_EQ(session.format("cursor_flag"), "1");
    }
    static void expectSelection(const LookCase& c, const PaneCell& cell, bool field = false) {
        const bool own = field && c.fieldForeground >= 0;
        EXPECT_EQ(cell.foreground % 8, (own ? c.fieldForeground : c.selectedForeground) % 8) << c;
        EXPECT_EQ(cell.background, own ? c.fieldBackground : c.selectedBackground) << c;
        EXPECT_EQ(cell.blink, c.blink) << c;
    }

    testing::TemporaryDirectory directory_;
};

TEST_P(Looks, TheSelectionShowsAndTheCursorStandsOnIt) {
    const LookCase& c = GetParam();
    const auto session = start(c);
    // The colour question (unless the case answers it) and both instruction screens.
    ASSERT_TRUE(session->waitForText("HIT ENTER WHEN READY") || session->waitForText("COLOR MONITOR"))
        << session->capture();
    if (session->capture().find("COLOR MONITOR") != std::string::npos) session->answer("Y");
    ASSERT_TRUE(session->waitForText("HIT ENTER WHEN READY")) << session->capture();
    session->keys({"Enter"});
    ASSERT_TRUE(session->waitFor([](const std::string& text) {
        return text.find("HIT ENTER WHEN READY") != std::string::npos && text.find("INSTRUCTIONS") == std::string::npos;
    }));
    session->keys({"Enter"});
    ASSERT_TRUE(session->waitForText("INPUT first letter")) << session->capture();
    // The first frame of the menu leaves the cursor on item 1, shown.
    expectCursorAt(*session, 6, 10);
    expectSelection(c, session->cells()[5][9]);
    session->keys({"Down"});
    ASSERT_TRUE(session->waitFor([&](const std::string&) { return session->format("cursor_y") == "6"; }));
    expectCursorAt(*session, 7, 10);
    expectSelection(c, session->cells()[6][9]);

    session->keys({"Up", "1"});
    ASSERT_TRUE(session->waitForText("FORM 1040 PAGE 1")) << session->capture();
    ASSERT_TRUE(session->waitFor([&](const std::string&) { return session->format("cursor_x") == "29"; }));
    const int row = std::stoi(session->format("cursor_y")) + 1;
    expectCursorAt(*session, row, 30);
    expectSelection(c, session->cells()[static_cast<std::size_t>(row - 1)][29], true);
    session->keys({"Down"});
    ASSERT_TRUE(
        session->waitFor([&](const std::string&) { return session->format("cursor_y") != std::to_string(row - 1); }));
    expectSelection(c, session->cells()[static_cast<std::size_t>(std::stoi(session->format("cursor_y")))][29], true);
    session->keys({"Enter", "R"});
    ASSERT_TRUE(session->waitForText("YES, if you saved your files")) << session->capture();
    session->answer("yes");
    EXPECT_EQ(session->waitForExit(), 0);
    EXPECT_EQ(standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Looks,
    ::testing::Values(
        LookCase{"xterm_256color_contrast", "xterm-256color", {"--theme", "contrast", "--colour"}, "", 0, 7, false},
        LookCase{"linux_contrast", "linux", {"--theme=contrast", "--colour"}, "", 0, 7, false},
        LookCase{"xterm_256color_light", "xterm-256color", {"--theme", "light", "--colour"}, "", 7, 0, false},
        LookCase{"linux_light_monochrome", "linux", {"--theme", "light", "--mono"}, "", 7, 0, false},
        LookCase{
            "xterm_256color_classic_no_blink", "xterm-256color", {"--no-blink", "--colour"}, "", 4, 3, false, 4, 2},
        LookCase{"linux_classic_no_blink_monochrome", "linux", {"--no-blink", "--mono"}, "", 0, 7, false},
        LookCase{"xterm_256color_no_color", "xterm-256color", {}, "NO_COLOR=1", 0, 7, false},
        LookCase{"linux_no_color", "linux", {}, "NO_COLOR=1", 0, 7, false},
        LookCase{"xterm_256color_classic_monochrome_blinks", "xterm-256color", {"--mono"}, "", 7, 0, true}),
    [](const ::testing::TestParamInfo<LookCase>& testInfo) { return std::string(testInfo.param.name); });

// The settings file chooses the look as the options would, a bad line named
// on standard error once; --no-settings leaves it unread.
TEST(LooksSettings, TheSettingsFileChoosesAndItsBadLinesAreNamed) {
    if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read" : "--no-settings");
        testing::TemporaryDirectory directory;
        const fs::path config = directory.path() / "config" / "tax1989";
        fs::create_directories(config);
        std::ofstream(config / "settings") << "colour = yes\ntheme = contrast\nsound = loud\n";
        const fs::path script = directory.path() / ".program.sh";
        std::ofstream(script) << "#!/bin/sh\nXDG_CONFIG_HOME="
                              << testing::ShellQuote((directory.path() / "config").string()) << " exec "
                              << testing::ShellQuote(TAX1989_BINARY) << " \"$@\" 2>"
                              << testing::ShellQuote((directory.path() / "stderr").string()) << "\n";
        fs::permissions(script, fs::perms::owner_all);
        TmuxSession session(script.string(), "xterm-256color", directory.path(), 80, 25,
                            read ? std::vector<std::string>{} : std::vector<std::string>{"--no-settings"});
        if (read) {
            // No colour question: straight to the instruction screens, in white on black.
            ASSERT_TRUE(session.waitForText("HIT ENTER WHEN READY")) << session.capture();
            EXPECT_EQ(session.capture().find("COLOR MONITOR"), std::string::npos);
            session.keys({"Enter"});
            session.keys({"Enter"});
            ASSERT_TRUE(session.waitForText("INPUT first letter")) << session.capture();
            EXPECT_EQ(session.cells()[5][9].background, 7);
            EXPECT_EQ(session.cells()[6][9].background, 0);
        } else {
            ASSERT_TRUE(session.waitForText("COLOR MONITOR")) << session.capture();
        }
        session.keys({"C-c"});
        session.keys({"C-c"});
        session.keys({"C-c"});
        session.keys({"C-c"});
        session.waitForExit(std::chrono::seconds(3));
        std::ifstream in(directory.path() / "stderr");
        const std::string error{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (read)
            EXPECT_EQ(error,
                      "tax1989: " + (config / "settings").string() + ", line 3: unknown key: \"sound\": ignored\n");
        else
            EXPECT_EQ(error, "");
    }
}

}  // namespace
}  // namespace tax1989
