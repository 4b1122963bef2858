// The settings file: where it is looked for, its lines read, and the start that the options, it and NO_COLOR make.
#include "batch/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TestProgram.h"
#include "system/SettingsFile.h"

namespace tax1989 {
namespace {

TEST(ReadSettings, EachKeyAndEachProblem) {
    const SettingsReading reading = ReadSettings(
        "# the look\n"
        "colour = No\n"
        "\n"
        "  theme=contrast  \r\n"
        "blink = no\n"
        "mouse = yes\n"
        "sound = loud\n"
        "theme = dark\n"
        "just words\n"
        "blink = sometimes");
    EXPECT_EQ(reading.settings.colour, ColourChoice::Monochrome);
    EXPECT_EQ(reading.settings.theme, Theme::Contrast) << "a bad later line leaves the earlier one";
    EXPECT_EQ(reading.settings.blink, false);
    EXPECT_EQ(reading.settings.mouse, true);
    EXPECT_EQ(reading.problems, (std::vector<std::string>{
                                    "line 7: unknown key: \"sound\"",
                                    "line 8: bad value for theme: \"dark\" (classic, contrast or light)",
                                    "line 9: not \"key = value\"",
                                    "line 10: bad value for blink: \"sometimes\" (yes or no)",
                                }));
}

TEST(ReadSettings, ColourValuesAndTheLastLineWins) {
    struct Case {
        const char* text;
        std::optional<ColourChoice> colour;
    };
    const Case cases[] = {
        {"colour = yes", ColourChoice::Colour}, {"color = YES", ColourChoice::Colour},
        {"colour = ask", ColourChoice::Ask},    {"colour = no\ncolour = yes\n", ColourChoice::Colour},
        {"colour = maybe", std::nullopt},       {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadSettings(c.text).settings.colour, c.colour);
    }
}

// The options win over the settings, and the settings over NO_COLOR; only
// a monochrome screen that NO_COLOR chose gives up blinking by itself.
TEST(StartOf, OptionsThenSettingsThenNoColor) {
    const auto line = [](std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); };
    const Settings none;
    const Settings settings{.colour = ColourChoice::Colour, .theme = Theme::Light, .blink = true, .mouse = false};
    Settings mouseYes;
    mouseYes.mouse = true;
    Settings blinkYes;
    blinkYes.blink = true;
    struct Case {
        const char* name;
        CommandLine line;
        Settings settings;
        const char* noColour;
        Start start;
    };
    const Case cases[] = {
        {"nothing given", line({}), none, nullptr, {}},
        {"NO_COLOR: monochrome in reverse video",
         line({}),
         none,
         "1",
         {.colours = ColourChoice::Monochrome, .look = {.theme = Theme::Classic, .blink = false}, .mouse = true}},
        {"--mono still blinks", line({"--mono"}), none, nullptr, {.colours = ColourChoice::Monochrome, .look = {}}},
        {"the settings over NO_COLOR",
         line({}),
         settings,
         "1",
         {.colours = ColourChoice::Colour, .look = {.theme = Theme::Light, .blink = true}, .mouse = false}},
        {"the options over the settings",
         line({"--mono", "--theme", "contrast", "--no-blink"}),
         settings,
         nullptr,
         {.colours = ColourChoice::Monochrome, .look = {.theme = Theme::Contrast, .blink = false}, .mouse = false}},
        {"--no-mouse over mouse = yes",
         line({"--no-mouse"}),
         mouseYes,
         nullptr,
         {.colours = ColourChoice::Ask, .look = {}, .mouse = false}},
        {"blink = yes over NO_COLOR's reverse video",
         line({}),
         blinkYes,
         "1",
         {.colours = ColourChoice::Monochrome, .look = {}, .mouse = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Start start = StartOf(c.line, c.settings, c.noColour);
        EXPECT_EQ(start.colours, c.start.colours);
        EXPECT_EQ(start.look, c.start.look);
        EXPECT_EQ(start.mouse, c.start.mouse);
    }
}

// The environment of one test, put back as it was.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Variable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFile, XdgConfigHomeThenHome) {
    const testing::TemporaryDirectory directory;
    const std::string home = directory.path() / "home";
    const std::string config = directory.path() / "config";
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME", config.c_str(), home.c_str(), config + "/tax1989/settings"},
        {"HOME without XDG_CONFIG_HOME", nullptr, home.c_str(), home + "/.config/tax1989/settings"},
        {"an empty XDG_CONFIG_HOME", "", home.c_str(), home + "/.config/tax1989/settings"},
        {"a relative XDG_CONFIG_HOME", "config", home.c_str(), home + "/.config/tax1989/settings"},
        {"neither", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variable xdg("XDG_CONFIG_HOME", c.xdg);
        const Variable homeVariable("HOME", c.home);
        EXPECT_EQ(SettingsFilePath(), c.expected);
    }
}

TEST(SettingsFile, ReadWhenThereAndNothingWhenNot) {
    const testing::TemporaryDirectory directory;
    const Variable xdg("XDG_CONFIG_HOME", directory.path().c_str());
    EXPECT_EQ(ReadSettingsFile(SettingsFilePath()), std::nullopt);
    std::filesystem::create_directories(directory.path() / "tax1989");
    std::ofstream(directory.path() / "tax1989" / "settings") << "theme = light\n";
    EXPECT_EQ(ReadSettingsFile(SettingsFilePath()), "theme = light\n");
    std::filesystem::create_directory(directory.path() / "tax1989" / "settings.d");
    EXPECT_ANY_THROW(ReadSettingsFile((directory.path() / "tax1989" / "settings.d").string()));
}

}  // namespace
}  // namespace tax1989
