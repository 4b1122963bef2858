// The code page 437 table (glyphs never controls, a reverse that undoes it, landmarks) and its texts apart from UTF-8.
#include "model/CodePage437.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tax1989 {
namespace {

// Walks the 256 byte values through the glyph table and back, then does the same with whole texts.
// The way back is narrower than the way out: a control byte has a picture to show, but that
// picture gives no byte when typed. Hand-written landmarks pin the table itself, which a round
// trip alone cannot do. Compile-time checks between the tests keep code page text and UTF-8 text
// from mixing without a named conversion.
TEST(CodePage437, EveryGlyphIsPrintableUtf8AndTheUpperHalfHasNoRepeats) {
    std::set<char32_t> upperHalf;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = CodePage437CodePoint(static_cast<std::uint8_t>(byte));
        // U+00A0 lies just past the excluded range on purpose, because byte 0xFF shows as the
        // no-break space.
        EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) << "byte " << byte << " shows as a control";
        const std::string_view glyph = CodePage437Glyph(static_cast<std::uint8_t>(byte));
        // The limits are those of UTF-8 itself: U+00E9 takes two bytes and U+2502 takes three. No
        // glyph here may need four.
        EXPECT_EQ(glyph.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : 3u) << "byte " << byte;
        if (byte >= 128) {
            // A repeated glyph would leave the reverse lookup with two bytes to choose from.
            EXPECT_TRUE(upperHalf.insert(c).second) << "byte " << byte << " repeats a glyph";
        }
    }
}

TEST(CodePage437, TypedCharactersMapBackToTheirByte) {
    // Stops short of 0x7F, whose picture U+2302 does not type back.
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(CodePage437Byte(static_cast<char32_t>(byte)), byte) << "ASCII " << byte;
    for (int byte = 128; byte < 256; ++byte)
        EXPECT_EQ(CodePage437Byte(CodePage437CodePoint(static_cast<std::uint8_t>(byte))), byte) << "byte " << byte;
    // The pictures of the control bytes are shown but never typed as controls.
    for (int byte : {1, 13, 27, 31, 127})
        EXPECT_FALSE(CodePage437Byte(CodePage437CodePoint(static_cast<std::uint8_t>(byte)))) << "byte " << byte;
    EXPECT_FALSE(CodePage437Byte(U'\u20AC')) << "euro sign";
    // The tab is refused as a character although byte 9 has a picture.
    EXPECT_FALSE(CodePage437Byte(U'\t'));
}

// A table shifted by one row would still pass the round trip above, so these bytes are matched to
// glyphs written out by hand.
TEST(CodePage437, LandmarkBytes) {
    struct Landmark {
        int byte;
        std::string_view glyph;
    };
    const Landmark landmarks[] = {
        {0x00, " "},      {0x01, "\u263A"}, {0x0D, "\u266A"}, {0x1B, "\u2190"}, {0x7F, "\u2302"},
        {0x82, "\u00E9"}, {0x9E, "\u20A7"}, {0xB3, "\u2502"}, {0xC9, "\u2554"}, {0xDB, "\u2588"},
        {0xE1, "\u00DF"}, {0xE6, "\u00B5"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"}, {'A', "A"},
    };
    for (const Landmark& landmark : landmarks)
        EXPECT_EQ(CodePage437Glyph(static_cast<std::uint8_t>(landmark.byte)), landmark.glyph)
            << "byte " << landmark.byte;
}

// A UTF-8 text never becomes code page 437 text, nor the other way, but
// through a conversion; the owned text is viewed as it stands.
static_assert(!std::is_convertible_v<const std::string&, Cp437View>);
// Stricter than the convertibility checks: even an explicit construction from a plain string must
// not compile.
static_assert(!std::is_constructible_v<Cp437Text, std::string>);
static_assert(!std::is_convertible_v<Cp437View, std::string_view>);
static_assert(!std::is_convertible_v<Cp437Text, std::string>);
static_assert(!std::is_convertible_v<Cp437View, Cp437Text>);
static_assert(std::is_convertible_v<const Cp437Text&, Cp437View>);
static_assert(Cp437View("SMITH.TAX").bytes() == "SMITH.TAX");

TEST(Cp437Text, Utf8TextsConvertCharacterByCharacter) {
    struct Case {
        std::string name;
        std::string utf8;
        std::string_view cp437;
    };
    const Case cases[] = {
        {.name = "ASCII stays as it is", .utf8 = "SMITH 1989.TAX", .cp437 = "SMITH 1989.TAX"},
        {.name = "letters of the upper half", .utf8 = "M\u00fcller \u00c9t\u00e9", .cp437 = "M\x81ller \x90t\x82"},
        {.name = "box pieces and signs", .utf8 = "\u2554\u2550\u00bd\u00b0", .cp437 = "\xc9\xcd\xab\xf8"},
        {.name = "a character the code page lacks", .utf8 = "\u0141\u20ac", .cp437 = "??"},
        {.name = "control characters and their pictures", .utf8 = "\x1b\t\u2190", .cp437 = "???"},
        {.name = "each invalid byte alone", .utf8 = "\xff\xe2\x82Z\xc0\xaf", .cp437 = "???Z??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A lacking character costs one question mark, an invalid byte one each: FF gives one, the
        // cut-off E2 82 two, and the overlong C0 AF two more around the intact Z.
        EXPECT_EQ(ToCp437(c.utf8).bytes(), c.cp437);
    }
}

TEST(Cp437Text, EveryByteShowsAsItsGlyphAndTypesBackTheSameByte) {
    // Built byte by byte because it starts with byte 0, which would end a C string.
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) allBytes.push_back(static_cast<char>(byte));
    const std::string utf8 = ToUtf8(Cp437View::Bytes(allBytes));
    std::string glyphs;
    for (int byte = 0; byte < 256; ++byte) glyphs += CodePage437Glyph(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(utf8, glyphs);
    EXPECT_EQ(ToUtf8(Cp437View::Bytes("M\x81ller\x01")), "M\u00fcller\u263a");

    // The printable bytes come back from their glyphs; the pictures of the
    // control bytes and of byte 0 do not type as those bytes.
    const std::string printable = allBytes.substr(0x20, 0x7F - 0x20) + allBytes.substr(0x80);
    // The kept ranges are 0x20 to 0x7E and 0x80 to 0xFF, 223 bytes in total.
    EXPECT_EQ(ToCp437(ToUtf8(Cp437View::Bytes(printable))).bytes(), printable);
}

// A printout for a terminal: the four controls a page of text needs as they
// are, every other byte as its glyph, so that no byte acts on the terminal.
TEST(Cp437Text, APrintoutForATerminalKeepsOnlyTheLineAndPageControls) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) allBytes.push_back(static_cast<char>(byte));
    const std::string text = PrintoutForTerminal(Cp437View::Bytes(allBytes));
    std::string expected;
    for (int byte = 0; byte < 256; ++byte) {
        const bool kept = byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
        expected += kept ? std::string(1, static_cast<char>(byte))
                         : std::string(CodePage437Glyph(static_cast<std::uint8_t>(byte)));
    }
    EXPECT_EQ(text, expected);
    // The name a heading carries, with the cent sign that is byte 0x9B (an
    // 8-bit CSI to some terminals), and ESC.
    EXPECT_EQ(PrintoutForTerminal(Cp437View::Bytes("\f  * \x9b"
                                                   "2J\x9b"
                                                   "31m.TAX *\r\n\x1b[0m\r\n")),
              "\f  * \u00a2"
              "2J\u00a2"
              "31m.TAX *\r\n\u2190[0m\r\n");
}

TEST(Cp437Text, AsciiKnownOnlyAtRunTimeIsChecked) {
    const std::string digits = "04-15-1990";
    EXPECT_EQ(Cp437View::Ascii(digits).bytes(), digits);
    // Control characters count as ASCII here, so they pass the check unchanged.
    EXPECT_EQ(Cp437View::Ascii("\f\r\n").size(), 3u);
    EXPECT_THROW(static_cast<void>(Cp437View::Ascii("M\xc3\xbcller")), std::logic_error);
}

TEST(Cp437Text, OwnedTextGrowsByViews) {
    Cp437Text text = ToCp437("M\u00fcller");
    text += ".TAX";
    text += Cp437View::Bytes("\xc4");
    EXPECT_EQ(text.bytes(), "M\x81ller.TAX\xc4");
    // The converted letter is a single byte, so a cut at position 1 takes it whole.
    EXPECT_EQ(Cp437View(text).substr(1, 1), Cp437View::Bytes("\x81"));
    // The byte must read as unsigned 129; a signed char would give -127.
    EXPECT_EQ(text[1], 0x81);
}

}  // namespace
}  // namespace tax1989
