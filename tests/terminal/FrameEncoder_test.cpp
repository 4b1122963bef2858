// The frame encoder: exact bytes of small changes, and whole screens checked through an emulator.
#include "terminal/FrameEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "model/CodePage437.h"
#include "support/EmulatedScreen.h"

namespace tax1989 {
namespace {

using testing::EmulatedScreen;

constexpr std::uint8_t WhiteOnBlack = 0x07;
constexpr std::uint8_t YellowOnBlue = 0x1E;  // MenuText
constexpr std::uint8_t BlinkingBlueOnBrown = 0xE9;  // MenuHighlight: 17 on 14

Page BlankPage(std::uint8_t attribute = WhiteOnBlack) {
    Page page;
    for (auto& row : page) row.fill(Cell{' ', attribute});
    return page;
}

void Put(Page& page, int row, int column, std::string_view text, std::uint8_t attribute) {
    for (char c : text) {
        page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
            Cell{static_cast<std::uint8_t>(c), attribute};
        ++column;
    }
}

Frame FrameOf(const Page& page, std::int16_t border = 0) { return Frame{.page = &page, .border = border}; }

// An encoder that has already shown the page on a terminal of the given size.
struct Shown {
    explicit Shown(const Page& first, int colours = 16, TerminalSize size = {}, std::int16_t border = 0,
                   bool backgroundColourErase = true)
        : encoder(colours, backgroundColourErase), page(first), bytes(encoder.encode(FrameOf(page, border), size)) {}
    FrameEncoder encoder;
    Page page;
    std::string bytes;
};

// The ANSI number of each palette colour, written out independently.
constexpr int AnsiOf(int palette) {
    constexpr int table[8] = {/*black*/ 0, /*blue*/ 4,    /*green*/ 2, /*cyan*/ 6,
                              /*red*/ 1,   /*magenta*/ 5, /*brown*/ 3, /*white*/ 7};
    return table[palette & 7];
}

// The emulated terminal shows the frame's page at the top left, in its
// colours, and the border colour everywhere else. A blank shows only its
// background, except under a shown cursor, which may take its colours.
void ExpectShows(const EmulatedScreen& screen, const Frame& frame, int colours) {
    EXPECT_TRUE(screen.faults.empty()) << screen.faults.front();
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            const testing::EmulatedCell& shown = screen.at(row, column);
            if (row > PageRows || column > PageColumns) {
                const int border = colours >= 16 ? frame.border : frame.border & 7;
                ASSERT_EQ(shown.background, AnsiOf(border) + (border & 8)) << "border at " << row << "," << column;
                continue;
            }
            const Cell& cell = (*frame.page)[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            const int foreground = cell.attribute & 0x0F;
            ASSERT_EQ(shown.glyph, CodePage437CodePoint(cell.character)) << "at " << row << "," << column;
            ASSERT_EQ(shown.background, AnsiOf((cell.attribute >> 4) & 7)) << "at " << row << "," << column;
            const bool underCursor = frame.cursorVisible && row == frame.cursorRow && column == frame.cursorColumn;
            if (shown.glyph == U' ' && !underCursor) continue;
            ASSERT_EQ(shown.blink, (cell.attribute & 0x80) != 0) << "at " << row << "," << column;
            if (colours >= 16) {
                ASSERT_EQ(shown.foreground, AnsiOf(foreground) + (foreground & 8)) << "at " << row << "," << column;
                ASSERT_FALSE(shown.bold);
            } else {
                ASSERT_EQ(shown.foreground, AnsiOf(foreground)) << "at " << row << "," << column;
                ASSERT_EQ(shown.bold, foreground >= 8) << "at " << row << "," << column;
            }
        }
    }
    EXPECT_EQ(screen.cursorVisible(), frame.cursorVisible);
    if (frame.cursorVisible) {
        EXPECT_EQ(screen.cursorRow(), frame.cursorRow);
        EXPECT_EQ(screen.cursorColumn(), frame.cursorColumn);
    }
}

TEST(FrameEncoder, FirstFrameHidesTheCursorAndClearsOrDrawsEveryRow) {
    const Page page = BlankPage();
    FrameEncoder erasing;
    EXPECT_EQ(erasing.encode(FrameOf(page), {}), "\x1b[?25l\x1b[0;37;40m\x1b[2J");
    EXPECT_EQ(erasing.encode(FrameOf(page), {}), "") << "an unchanged frame sends nothing";

    // Without bce an erase would leave the terminal's own colours.
    FrameEncoder writing(16, /*backgroundColourErase=*/false);
    const std::string blanks(80, ' ');
    std::string expected = "\x1b[?25l\x1b[H\x1b[0;37;40m" + blanks;
    for (int row = 2; row <= 25; ++row) expected += "\r\n" + blanks;
    EXPECT_EQ(writing.encode(FrameOf(page), {}), expected);
    EXPECT_EQ(writing.encode(FrameOf(page), {}), "");
}

// The cursor is hidden while a whole screen is drawn only when the frame
// hides it: a frame that shows it shows it once, at the end.
TEST(FrameEncoder, AWholeFrameThatShowsTheCursorNeverHidesIt) {
    Page page = BlankPage();
    Put(page, 3, 5, "NAME?", WhiteOnBlack);
    Frame frame = FrameOf(page);
    frame.cursorVisible = true;
    frame.cursorRow = 3;
    frame.cursorColumn = 11;
    for (const bool erase : {true, false}) {
        SCOPED_TRACE(erase ? "bce" : "no bce");
        FrameEncoder encoder(16, erase);
        const std::string bytes = encoder.encode(frame, {});
        EXPECT_EQ(bytes.find("\x1b[?25l"), std::string::npos) << bytes;
        EXPECT_TRUE(bytes.ends_with("\x1b[?25h")) << bytes;
        EmulatedScreen screen(PageRows, PageColumns, erase);
        screen.apply(bytes);
        ExpectShows(screen, frame, 16);
    }
}

// Screens that come back (a menu, the pages opened from it) are drawn from
// what the encoder remembers of them: the same bytes as when they were
// worked out, each frame shown exactly.
TEST(FrameEncoder, ScreensThatComeBackCostWhatTheyCostBefore) {
    Page menu = BlankPage(YellowOnBlue);
    for (int item = 1; item <= 17; ++item) Put(menu, item + 5, 10, "ITEM " + std::to_string(item), YellowOnBlue);
    Page form = BlankPage(WhiteOnBlack);
    for (int line = 1; line <= 20; ++line) Put(form, line + 3, 5, "LINE " + std::to_string(line), WhiteOnBlack);
    Page otherForm = form;
    Put(otherForm, 1, 30, "ANOTHER PAGE", YellowOnBlue);
    const Page* const pages[] = {&menu, &form, &menu, &otherForm};
    for (const bool erase : {true, false}) {
        SCOPED_TRACE(erase ? "bce" : "no bce");
        FrameEncoder encoder(16, erase);
        EmulatedScreen screen(PageRows, PageColumns, erase);
        std::vector<std::string> rounds[3];
        for (auto& round : rounds) {
            for (const Page* page : pages) {
                Frame frame = FrameOf(*page);
                frame.cursorVisible = page != &menu;
                frame.cursorRow = 4;
                frame.cursorColumn = 30;
                round.push_back(encoder.encode(frame, {}));
                screen.apply(round.back());
                ExpectShows(screen, frame, 16);
            }
        }
        // The second round is worked out (it starts from where the first
        // ended, not from nothing); the third is remembered.
        EXPECT_EQ(rounds[2], rounds[1]);
    }
}

struct ChangeCase {
    const char* name;
    int colours;
    std::uint8_t before;  // attribute of the whole page
    int row, column;
    std::string_view text;
    std::uint8_t attribute;
    std::string expected;
};

TEST(FrameEncoder, SendsOnlyTheChangedCellsWithTheirColours) {
    const ChangeCase cases[] = {
        {"one digit in the colours already set", 16, WhiteOnBlack, 12, 34, "5", WhiteOnBlack, "\x1b[12;34H5"},
        {"an attribute change", 16, WhiteOnBlack, 3, 10, "A", YellowOnBlue, "\x1b[3;10H\x1b[93;44mA"},
        {"blink switched on", 16, YellowOnBlue, 6, 10, "X", BlinkingBlueOnBrown, "\x1b[6;10H\x1b[94;43;5mX"},
        {"blink off with new colours, shorter from a reset", 16, BlinkingBlueOnBrown, 6, 10, "X", YellowOnBlue,
         "\x1b[6;10H\x1b[0;93;44mX"},
        {"blink switched off alone", 16, 0x9E, 6, 10, "X", YellowOnBlue, "\x1b[6;10H\x1b[25mX"},
        {"bright foreground as bold with 8 colours", 8, WhiteOnBlack, 1, 1, "Y", 0x0E, "\x1b[H\x1b[1;33mY"},
        {"bold switched off with 8 colours", 8, 0x0E, 1, 1, "Y", WhiteOnBlack, "\x1b[H\x1b[22;37mY"},
        {"two neighbours in one run", 16, WhiteOnBlack, 8, 66, "50", WhiteOnBlack, "\x1b[8;66H50"},
        {"a short gap sent again instead of a move", 16, WhiteOnBlack, 4, 10, "A  B", WhiteOnBlack, "\x1b[4;10HA  B"},
        {"a long gap skipped by a move", 16, WhiteOnBlack, 4, 10, "A          B", WhiteOnBlack, "\x1b[4;10HA\x1b[10CB"},
        {"control bytes as their pictures", 16, WhiteOnBlack, 2, 1, "\x01\x1b\r\x7f", WhiteOnBlack,
         "\x1b[2H\u263A\u2190\u266A\u2302"},
        {"an escape sequence in a cell never sent raw", 16, WhiteOnBlack, 20, 5, "\x1b[2J", WhiteOnBlack,
         "\x1b[20;5H\u2190[2J"},
        {"upper half as UTF-8 glyphs", 16, WhiteOnBlack, 25, 78, "\x82\xc9\xff", WhiteOnBlack,
         "\x1b[25;78H\u00E9\u2554\u00A0"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown(BlankPage(c.before), c.colours);
        Page next = shown.page;
        // The gap cases write blanks, which leave those cells unchanged.
        Put(next, c.row, c.column, c.text, c.attribute);
        EXPECT_EQ(shown.encoder.encode(FrameOf(next), {}), c.expected);
    }
}

// Two frames in a row: the exact bytes of the second, which the emulated
// terminal must turn into it.
TEST(FrameEncoder, BlankStretchesAreErasedWhereErasingPaintsTheBackground) {
    struct PairCase {
        const char* name;
        bool backgroundColourErase;
        std::function<void(Page&)> before;
        std::function<void(Page&)> after;
        std::string expected;
        TerminalSize size{};  // of the second frame
        bool cursorVisible = false;  // the second frame's cursor at 5, 10
        std::int16_t border = 0;
    };
    const auto hello = [](Page& page) { Put(page, 5, 10, "HELLO WORLD", WhiteOnBlack); };
    const auto menu = [](Page& page) {
        page = BlankPage(YellowOnBlue);
        for (int row = 6; row <= 22; ++row) Put(page, row, 10, "MENU ITEM " + std::to_string(row), YellowOnBlue);
    };
    const auto nothing = [](Page&) {};
    const PairCase cases[] = {
        {.name = "a blank line: erased from the first changed cell",
         .backgroundColourErase = true,
         .before = hello,
         .after = nothing,
         .expected = "\x1b[11D\x1b[K"},
        {.name = "a blank line in another background: erased in it",
         .backgroundColourErase = true,
         .before = hello,
         .after = [](Page& page) { Put(page, 5, 1, std::string(80, ' '), YellowOnBlue); },
         .expected = "\r\x1b[93;44m\x1b[K"},
        {.name = "a blank stretch inside a row: erased characters",
         .backgroundColourErase = true,
         .before = [](Page& page) { Put(page, 3, 1, std::string(80, 'A'), WhiteOnBlack); },
         .after =
             [](Page& page) {
                 Put(page, 3, 1, std::string(19, 'A') + std::string(30, ' ') + std::string(31, 'A'), WhiteOnBlack);
             },
         .expected = "\x1b[20G\x1b[30X"},
        {.name = "the rest of the page blank: one erase below",
         .backgroundColourErase = true,
         .before =
             [](Page& page) {
                 Put(page, 2, 1, "TOP", WhiteOnBlack);
                 for (int row = 10; row <= 20; ++row) Put(page, row, 5, "LINE", WhiteOnBlack);
             },
         .after = [](Page& page) { Put(page, 2, 1, "TOP", WhiteOnBlack); },
         .expected = "\x1b[10;5H\x1b[J"},
        {.name = "a mostly blank screen in new colours: cleared, then its text",
         .backgroundColourErase = true,
         .before = menu,
         .after =
             [](Page& page) {
                 page = BlankPage(0x40);
                 Put(page, 12, 20, "PRINTING", 0x40);
             },
         .expected = "\x1b[30;41m\x1b[2J\x1b[12;20HPRINTING"},
        {.name = "a terminal without bce: the blanks written",
         .backgroundColourErase = false,
         .before = hello,
         .after = nothing,
         .expected = "\x1b[5;10H           "},
        {.name = "a cell under the cursor: written in its own colours, never left erased",
         .backgroundColourErase = true,
         .before = nothing,
         .after = nothing,
         .expected = "\x1b[5;10H \b\x1b[?25h",
         .cursorVisible = true},
        {.name = "a resize: the larger screen cleared in the border colour, then the page",
         .backgroundColourErase = true,
         .before =
             [](Page& page) {
                 page = BlankPage(YellowOnBlue);
                 Put(page, 1, 1, "HI", YellowOnBlue);
             },
         .after =
             [](Page& page) {
                 page = BlankPage(YellowOnBlue);
                 Put(page, 1, 1, "HI", YellowOnBlue);
             },
         .expected = "\x1b[2J\x1b[HHI",
         .size = {26, 81},
         .border = 1},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Page before = BlankPage();
        c.before(before);
        Page after = BlankPage();
        c.after(after);
        Shown shown(before, 16, {}, c.border, c.backgroundColourErase);
        EmulatedScreen screen(PageRows, PageColumns, c.backgroundColourErase);
        screen.apply(shown.bytes);
        Frame frame = FrameOf(after, c.border);
        frame.cursorVisible = c.cursorVisible;
        frame.cursorRow = 5;
        frame.cursorColumn = 10;
        const std::string bytes = shown.encoder.encode(frame, c.size);
        EXPECT_EQ(bytes, c.expected);
        if (c.size != TerminalSize{}) screen.resize(c.size.rows, c.size.columns);
        screen.apply(bytes);
        ExpectShows(screen, frame, 16);
    }
}

TEST(FrameEncoder, MovesTheCursorTheShortWay) {
    Shown shown(BlankPage());
    Page next = shown.page;
    Put(next, 5, 10, "A", WhiteOnBlack);
    Put(next, 6, 1, "B", WhiteOnBlack);
    Put(next, 7, 2, "C", WhiteOnBlack);
    Put(next, 7, 80, "D", WhiteOnBlack);
    Put(next, 8, 1, "E", WhiteOnBlack);
    // CR LF to the next row's start; LF alone keeps the column; from the
    // last column (wrap pending) only CR is trusted.
    EXPECT_EQ(shown.encoder.encode(FrameOf(next), {}), "\x1b[5;10HA\r\nB\nC\x1b[77CD\r\nE");
}

TEST(FrameEncoder, ShowsTheCursorOnlyWhenTheFrameAsksAndTracksItThroughTyping) {
    Shown shown(BlankPage());
    Frame frame = FrameOf(shown.page);
    frame.cursorVisible = true;
    frame.cursorRow = 5;
    frame.cursorColumn = 10;
    // The blank there was erased, in a foreground of the terminal's own
    // that the cursor might take: it is written in its colours.
    EXPECT_EQ(shown.encoder.encode(frame, {}), "\x1b[5;10H \b\x1b[?25h");

    // Typing at the cursor leaves the terminal's cursor where the frame wants it.
    Page typed = shown.page;
    Put(typed, 5, 10, "X", WhiteOnBlack);
    frame.page = &typed;
    frame.cursorColumn = 11;
    EXPECT_EQ(shown.encoder.encode(frame, {}), "X \b");
    Put(typed, 5, 11, "Y", WhiteOnBlack);
    frame.cursorColumn = 12;
    EXPECT_EQ(shown.encoder.encode(frame, {}), "Y \b");

    frame.cursorVisible = false;
    EXPECT_EQ(shown.encoder.encode(frame, {}), "\x1b[?25l");
}

TEST(FrameEncoder, PaintsTheBorderAroundThePageOnALargerTerminal) {
    const TerminalSize larger{26, 81};
    FrameEncoder encoder;
    const Page page = BlankPage();
    const std::string first = encoder.encode(FrameOf(page, 4), larger);
    EXPECT_EQ(first.substr(0, 20), "\x1b[?25l\x1b[0;37;41m\x1b[2J") << "cleared in red";
    EmulatedScreen screen(26, 81);
    screen.apply(first);
    ExpectShows(screen, FrameOf(page, 4), 16);

    // A new border colour repaints the frame around the page, nothing else.
    std::string expected = "\x1b[44m\x1b[1;81H\x1b[K";
    for (int row = 2; row <= 25; ++row) expected += "\n\x1b[K";
    expected += "\r\n\x1b[J";
    const std::string change = encoder.encode(FrameOf(page, 1), larger);
    EXPECT_EQ(change, expected);
    screen.apply(change);
    ExpectShows(screen, FrameOf(page, 1), 16);
}

TEST(FrameEncoder, PaintsTheBorderWithBlanksWhereErasingIgnoresTheColour) {
    FrameEncoder encoder(16, /*backgroundColourErase=*/false);
    EmulatedScreen screen(27, 84, /*backgroundColourErase=*/false);
    const Page page = BlankPage(YellowOnBlue);
    screen.apply(encoder.encode(FrameOf(page, 4), {27, 84}));
    ExpectShows(screen, FrameOf(page, 4), 16);
    screen.apply(encoder.encode(FrameOf(page, 2), {27, 84}));
    ExpectShows(screen, FrameOf(page, 2), 16);
}

TEST(FrameEncoder, ShowsANoticeOnASmallTerminalAndRedrawsWhenEnlarged) {
    Shown shown(BlankPage());
    Page next = shown.page;
    Put(next, 1, 1, "HELLO", YellowOnBlue);
    const std::string notice = shown.encoder.encodeNotice({24, 80});
    EXPECT_EQ(notice, "\x1b[0m\x1b[2J\x1b[12;17HPlease enlarge the terminal to at least 80 x 25");

    EmulatedScreen screen(25, 80);
    screen.apply(shown.bytes);
    screen.resize(24, 80);
    screen.apply(notice);
    screen.resize(25, 80);
    screen.apply(shown.encoder.encode(FrameOf(next), {25, 80}));
    ExpectShows(screen, FrameOf(next), 16);
}

TEST(FrameEncoder, BreaksTheNoticeIntoLinesOnANarrowTerminal) {
    FrameEncoder encoder;
    EmulatedScreen screen(10, 20);
    screen.apply(encoder.encodeNotice({10, 20}));
    EXPECT_TRUE(screen.faults.empty());
    EXPECT_EQ(screen.rowText(4), " Please enlarge the ");
    EXPECT_EQ(screen.rowText(5), "terminal to at least");
    EXPECT_EQ(screen.rowText(6), "      80 x 25       ");
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(FrameEncoder, RedrawsEverythingAfterForgetting) {
    Shown shown(BlankPage());
    EmulatedScreen screen(25, 80);
    screen.resize(25, 80);  // garbage everywhere, as a terminal that lost its contents
    shown.encoder.forget();
    screen.apply(shown.encoder.encode(FrameOf(shown.page), {}));
    ExpectShows(screen, FrameOf(shown.page), 16);
}

TEST(FrameEncoder, TypedDigitAndHighlightMoveStaySmall) {
    // A form field under the cursor (blue on green) gets one more digit.
    Page form = BlankPage(0x12);
    Put(form, 8, 60, "     5.00", 0x21);
    Shown shown(form);
    Put(shown.page, 8, 60, "    50.00", 0x21);
    EXPECT_EQ(shown.encoder.encode(FrameOf(shown.page), {}), "\x1b[5D50") << "from the end of the field";

    // The menu bar moves down one item: two rows change colour.
    Page menu = BlankPage(YellowOnBlue);
    Put(menu, 6, 10, "FORM 1040 PAGE 1", BlinkingBlueOnBrown);
    Put(menu, 7, 10, "FORM 1040 PAGE 2", YellowOnBlue);
    Shown bar(menu);
    Put(bar.page, 6, 10, "FORM 1040 PAGE 1", YellowOnBlue);
    Put(bar.page, 7, 10, "FORM 1040 PAGE 2", BlinkingBlueOnBrown);
    EXPECT_EQ(bar.encoder.encode(FrameOf(bar.page), {}),
              "\x1b[6;10HFORM 1040 PAGE 1\x1b[16D\n\x1b[94;43;5mFORM 1040 PAGE 2");
}

// Random pages, borders, cursors and sizes: after every frame the emulated
// terminal shows exactly the frame, whatever the colour count and erase.
TEST(FrameEncoder, EmulatedTerminalAlwaysShowsTheLatestFrame) {
    struct Setting {
        int colours;
        bool backgroundColourErase;
    };
    for (const Setting setting : {Setting{16, true}, Setting{8, true}, Setting{256, false}, Setting{8, false}}) {
        SCOPED_TRACE("colours " + std::to_string(setting.colours) + (setting.backgroundColourErase ? " bce" : ""));
        std::mt19937 random(1989);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        FrameEncoder encoder(setting.colours, setting.backgroundColourErase);
        TerminalSize size{};
        EmulatedScreen screen(size.rows, size.columns, setting.backgroundColourErase);
        Page page = BlankPage();
        Frame frame = FrameOf(page);
        for (int step = 0; step < 600; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (pick(0, 5) == 0) {
                // A new screen as the program draws them: a background,
                // runs of text, and blank stretches in other colours.
                page = BlankPage(static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : YellowOnBlue));
                for (int run = pick(0, 30); run > 0; --run) {
                    const int row = pick(1, PageRows);
                    const int column = pick(1, PageColumns);
                    const bool blank = pick(0, 2) == 0;
                    const auto attribute = static_cast<std::uint8_t>(pick(0, 255));
                    for (int k = 0, length = pick(1, 60); k < length && column + k <= PageColumns; ++k)
                        page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column + k - 1)] =
                            Cell{static_cast<std::uint8_t>(blank ? ' ' : pick(0x20, 0x7e)), attribute};
                }
            }
            const int edits = pick(0, 3) == 0 ? pick(0, 400) : pick(0, 12);
            for (int e = 0; e < edits; ++e) {
                const int row = pick(1, PageRows);
                const int column = pick(1, PageColumns);
                const int length = pick(1, 12);
                const auto attribute = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : YellowOnBlue);
                for (int k = 0; k < length && column + k <= PageColumns; ++k)
                    page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column + k - 1)] =
                        Cell{static_cast<std::uint8_t>(pick(0, 255)), attribute};
            }
            if (pick(0, 9) == 0) frame.border = static_cast<std::int16_t>(pick(0, 15));
            frame.cursorVisible = pick(0, 2) == 0;
            frame.cursorRow = pick(1, PageRows);
            frame.cursorColumn = pick(1, PageColumns);
            if (pick(0, 19) == 0) {
                const TerminalSize sizes[] = {{25, 80}, {30, 100}, {25, 81}, {26, 80}, {24, 80}, {25, 79}};
                const TerminalSize next = sizes[pick(0, 5)];
                if (next != size) screen.resize(next.rows, next.columns);
                size = next;
            }
            // As the real terminal does: the notice while the page does not fit.
            screen.apply(HoldsPage(size) ? encoder.encode(frame, size) : encoder.encodeNotice(size));
            if (!HoldsPage(size)) {
                ASSERT_TRUE(screen.faults.empty()) << screen.faults.front();
                continue;
            }
            ExpectShows(screen, frame, setting.colours);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace tax1989
