// The code page 437 table: glyphs that are never controls, a reverse that undoes it, and landmark bytes.
#include "model/CodePage437.h"

#include <gtest/gtest.h>

#include <set>

namespace tax1989 {
namespace {

TEST(CodePage437, EveryGlyphIsPrintableUtf8AndTheUpperHalfHasNoRepeats) {
    std::set<char32_t> upperHalf;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = CodePage437CodePoint(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) << "byte " << byte << " shows as a control";
        const std::string_view glyph = CodePage437Glyph(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(glyph.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : 3u) << "byte " << byte;
        if (byte >= 128) {
            EXPECT_TRUE(upperHalf.insert(c).second) << "byte " << byte << " repeats a glyph";
        }
    }
}

TEST(CodePage437, TypedCharactersMapBackToTheirByte) {
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(CodePage437Byte(static_cast<char32_t>(byte)), byte) << "ASCII " << byte;
    for (int byte = 128; byte < 256; ++byte)
        EXPECT_EQ(CodePage437Byte(CodePage437CodePoint(static_cast<std::uint8_t>(byte))), byte) << "byte " << byte;
    // The pictures of the control bytes are shown but never typed as controls.
    for (int byte : {1, 13, 27, 31, 127})
        EXPECT_FALSE(CodePage437Byte(CodePage437CodePoint(static_cast<std::uint8_t>(byte)))) << "byte " << byte;
    EXPECT_FALSE(CodePage437Byte(U'\u20AC')) << "euro sign";
    EXPECT_FALSE(CodePage437Byte(U'\t'));
}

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
        EXPECT_EQ(CodePage437Glyph(static_cast<std::uint8_t>(landmark.byte)), landmark.glyph) << "byte " << landmark.byte;
}

}  // namespace
}  // namespace tax1989
