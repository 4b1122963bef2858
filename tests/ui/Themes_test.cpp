// The themes: every pair of colours measured on three terminal palettes, blinking, and the cursor on the selection.
#include "ui/Themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Assembly.h"
#include "support/TestProgram.h"
#include "ui/Program.h"
#include "ui/RunProgram.h"

namespace tax1989 {
namespace {

using testing::AttributeAt;
using testing::CellsText;

// The 16 colours of a terminal palette in ANSI order (0 black, 1 red, ...,
// 8 to 15 the bright ones), as 0xRRGGBB.
struct Palette {
    const char* name;
    std::array<unsigned, 16> colours;
};
constexpr Palette Palettes[] = {
    {"xterm",
     {0x000000, 0xcd0000, 0x00cd00, 0xcdcd00, 0x0000ee, 0xcd00cd, 0x00cdcd, 0xe5e5e5, 0x7f7f7f, 0xff0000, 0x00ff00,
      0xffff00, 0x5c5cff, 0xff00ff, 0x00ffff, 0xffffff}},
    {"GNOME Terminal",
     {0x171421, 0xc01c28, 0x26a269, 0xa2734c, 0x12488b, 0xa347ba, 0x2aa1b3, 0xd0cfcc, 0x5e5c64, 0xf66151, 0x33d17a,
      0xe9ad0c, 0x2a7bde, 0xc061cb, 0x33c7de, 0xffffff}},
    {"Tango",
     {0x2e3436, 0xcc0000, 0x4e9a06, 0xc4a000, 0x3465a4, 0x75507b, 0x06989a, 0xd3d7cf, 0x555753, 0xef2929, 0x8ae234,
      0xfce94f, 0x729fcf, 0xad7fa8, 0x34e2e2, 0xeeeeec}},
};

// The terminal's colour of a text-palette colour 0..15: blue and red, cyan
// and brown trade places, as the terminal's pen writes them.
unsigned Rgb(const Palette& palette, int colour) {
    constexpr std::array<int, 8> Ansi = {0, 4, 2, 6, 1, 5, 3, 7};
    return palette.colours[static_cast<std::size_t>(Ansi[static_cast<std::size_t>(colour & 7)] + (colour & 8))];
}

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them.
double Luminance(unsigned rgb) {
    const auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}
double Contrast(const Palette& palette, const ColourTriplet& triplet) {
    const double a = Luminance(Rgb(palette, triplet.foreground & 15));
    const double b = Luminance(Rgb(palette, triplet.background & 7));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
// The lowest contrast of the scheme's eight pairs.
double LowestContrast(const Palette& palette, const ColourScheme& scheme) {
    double lowest = 21;
    for (const ColourTriplet& triplet : TripletsOf(scheme)) lowest = std::min(lowest, Contrast(palette, triplet));
    return lowest;
}

struct SchemeCase {
    const char* name;  // as the README's table names it
    Look look;
    bool colour;
    double least;  // the contrast every pair reaches on every palette
};
const SchemeCase Schemes[] = {
    {"classic, colour", {.theme = Theme::Classic}, true, 1},
    {"classic, monochrome", {.theme = Theme::Classic}, false, 1},
    {"classic, monochrome, --no-blink", {.theme = Theme::Classic, .blink = false}, false, 1},
    {"contrast, colour", {.theme = Theme::Contrast}, true, 7},
    {"contrast, monochrome", {.theme = Theme::Contrast}, false, 7},
    {"light, colour", {.theme = Theme::Light}, true, 4.5},
    {"light, monochrome", {.theme = Theme::Light}, false, 4.5},
};

TEST(Themes, EveryPairReachesItsThemesContrastOnEveryPalette) {
    for (const SchemeCase& c : Schemes) {
        for (const Palette& palette : Palettes) {
            SCOPED_TRACE(std::string(c.name) + " on " + palette.name);
            const ColourScheme scheme = SchemeOf(c.look, c.colour);
            for (const ColourTriplet& triplet : TripletsOf(scheme))
                EXPECT_GE(Contrast(palette, triplet), c.least) << triplet.foreground << " on " << triplet.background;
        }
    }
}

TEST(Themes, TheClassicThemeIsTheProgramsOwnAndTheComputedLinesWereHardToRead) {
    EXPECT_EQ(TripletsOf(SchemeOf({}, true)), TripletsOf(ColourSet));
    EXPECT_EQ(TripletsOf(SchemeOf({}, false)), TripletsOf(MonochromeSet));
    // Red on blue: the figures that asked for the other themes.
    const double expected[] = {1.61, 1.48, 1.01};
    for (std::size_t k = 0; k < std::size(Palettes); ++k)
        EXPECT_NEAR(Contrast(Palettes[k], ColourSet.ProtectedLine), expected[k], 0.005) << Palettes[k].name;
}

// Blinking only where the classic theme blinks and blinking is allowed;
// without it the selection is the reverse of the page, and the monochrome
// computed lines no longer look like it.
TEST(Themes, NothingBlinksWithoutBlinkOrOutsideTheClassicTheme) {
    for (const SchemeCase& c : Schemes) {
        for (const bool blink : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (blink ? "" : ", no blink"));
            const ColourScheme scheme = SchemeOf({.theme = c.look.theme, .blink = blink && c.look.blink}, c.colour);
            const bool mayBlink = blink && c.look.blink && c.look.theme == Theme::Classic;
            for (const ColourTriplet& triplet : TripletsOf(scheme))
                if (!mayBlink) {
                    EXPECT_LT(triplet.foreground, 16);
                }
            if (mayBlink) continue;
            EXPECT_NE(AttributeOf(scheme.CursorField), AttributeOf(scheme.NormalText));
            EXPECT_NE(AttributeOf(scheme.CursorField), AttributeOf(scheme.ProtectedLine));
            EXPECT_NE(AttributeOf(scheme.MenuHighlight), AttributeOf(scheme.MenuText));
        }
    }
    const ColourScheme reverse = SchemeOf({.blink = false}, false);
    EXPECT_EQ(reverse.MenuHighlight, (ColourTriplet{0, 7, 0}));
    EXPECT_EQ(reverse.CursorField, (ColourTriplet{0, 7, 0}));
}

// The README's table of the lowest contrast of each scheme on each palette,
// as measured here, to two places.
TEST(Themes, TheReadmeGivesTheContrastAsMeasured) {
    std::ifstream readme(TAX1989_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) lines.push_back(line);
    for (const SchemeCase& c : Schemes) {
        SCOPED_TRACE(c.name);
        std::string expected = std::string("| ") + c.name + " |";
        for (const Palette& palette : Palettes) {
            char figure[32];
            std::snprintf(figure, sizeof figure, " %.2f:1 |", LowestContrast(palette, SchemeOf(c.look, c.colour)));
            expected += figure;
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << "README lacks: " << expected;
    }
}

// A terminal that keeps every frame it is shown.
class CursorRecordingTerminal : public ScriptedTerminal {
public:
    void present(const Frame& frame) override {
        ScriptedTerminal::present(frame);
        frames.push_back({*frame.page, frame.cursorRow, frame.cursorColumn, frame.cursorVisible});
    }
    struct Shown {
        Page page;
        int row, column;
        bool visible;
    };
    std::vector<Shown> frames;
};

// From the menu's first frame on, through the bar's moves, a form page, its
// cursor's moves, typing and help, every frame shows the terminal's cursor
// on the selected item or the current field, in every theme.
TEST(Themes, TheCursorStandsOnTheSelectionAfterEveryFrame) {
    const testing::TemporaryDirectory directory;
    const KeyText down = ExtendedKey(ScanCode::Down), up = ExtendedKey(ScanCode::Up);
    for (const SchemeCase& c : Schemes) {
        SCOPED_TRACE(c.name);
        CursorRecordingTerminal terminal;
        testing::FixedClock clock;
        testing::CapturingPrinter printer;
        Platform platform{terminal, printer, clock};
        ProgramState state(platform);
        AttachEverything(state);
        terminal.press({OrdinaryKey('\r'), OrdinaryKey('\r')});  // the two instruction screens
        terminal.press({down, down, up, OrdinaryKey('1'), down, OrdinaryKey('5'), ExtendedKey(ScanCode::Right),
                        ExtendedKey(ScanCode::F1), OrdinaryKey('\x03'), OrdinaryKey('\r'), down});
        const std::size_t keys = terminal.keys.size();
        EXPECT_THROW(runProgram(state, c.colour ? ColourChoice::Colour : ColourChoice::Monochrome, c.look),
                     ScriptEnded);
        ASSERT_EQ(terminal.keys.size(), 0u);
        const ColourScheme& scheme = state.screen.colours;
        // The frames from the one the menu first waits on (the last two
        // answers of the instruction screens are behind it).
        std::size_t first = 0;
        for (std::size_t k = 0; k < terminal.frames.size(); ++k)
            if (CellsText(terminal.frames[k].page, 6, 10, 11) == "1 OF 2 1040") {
                first = k;
                break;
            }
        ASSERT_GT(first, 0u);
        EXPECT_GE(terminal.frames.size() - first, keys - 2);
        for (std::size_t k = first; k < terminal.frames.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k - first));
            const auto& frame = terminal.frames[k];
            EXPECT_TRUE(frame.visible);
            const std::uint8_t attribute = AttributeAt(frame.page, frame.row, frame.column);
            EXPECT_TRUE(attribute == AttributeOf(scheme.MenuHighlight) ||
                        attribute == AttributeOf(scheme.CursorField) ||
                        CellsText(frame.page, frame.row, frame.column, 1) == "1")
                << frame.row << "," << frame.column;
        }
    }
}

}  // namespace
}  // namespace tax1989
