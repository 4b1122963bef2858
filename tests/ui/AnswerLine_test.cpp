// The typed answer: each key one character however many UTF-8 bytes it
// holds, Backspace taking back a whole character, a full line refusing more.
#include "ui/AnswerLine.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/Console.h"
#include "ui/Keys.h"

namespace tax1989 {
namespace {

TEST(AnswerLine, TakesBackWholeCharacters) {
    AnswerLine line;
    EXPECT_FALSE(line.takeBack());
    ASSERT_TRUE(line.type(OrdinaryKey('a')));
    ASSERT_TRUE(line.type(CharacterKey(U'\u00e9')));  // two bytes of UTF-8
    ASSERT_TRUE(line.type(CharacterKey(U'\u2500')));  // three
    EXPECT_EQ(line.text(), "a\u00e9\u2500");
    ASSERT_TRUE(line.takeBack());
    EXPECT_EQ(line.text(), "a\u00e9");
    ASSERT_TRUE(line.takeBack());
    EXPECT_EQ(line.text(), "a");
    line.clear();
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(line.text(), "");
}

TEST(AnswerLine, AFullLineRefusesTheNextCharacterAndTakesOneBack) {
    AnswerLine line;
    for (int k = 0; k < MaxAnswerLength; ++k) ASSERT_TRUE(line.type(CharacterKey(U'\u00e9')));
    EXPECT_FALSE(line.type(OrdinaryKey('x')));
    EXPECT_EQ(line.text().size(), std::size_t{2} * MaxAnswerLength);
    ASSERT_TRUE(line.takeBack());
    EXPECT_TRUE(line.type(OrdinaryKey('x')));
    EXPECT_EQ(line.text().back(), 'x');
}

// A text given whole: characters as keys, every byte no key types (a
// control, DEL, a byte that is not UTF-8) held as it is and shown as its
// escape, which takes that many cells and goes back whole.
TEST(AnswerLine, BytesNoKeyTypesAreHeldAsTheyAreAndShownAsEscapes) {
    const std::string text = "a\x1b\t\x7f\xfc\xc3\xa9\xc2\x85";
    std::string shown;
    AnswerLine line;
    for (const AnswerPiece& piece : AnswerPieces(text)) {
        if (piece.key.empty()) {
            shown += piece.escape;
            ASSERT_TRUE(line.put(piece.byte, piece.escape.size()));
        } else {
            shown += piece.key.substr(0, 1);
            ASSERT_TRUE(line.type(piece.key));
        }
    }
    EXPECT_EQ(shown, "a\\x1b\\t\\x7f\\xfc\x82?") << "e acute as its byte, U+0085 as '?'";
    EXPECT_EQ(AnswerCells(text), shown.size());
    EXPECT_EQ(line.text(), text);
    EXPECT_EQ(line.takeBack(), 1u);
    EXPECT_EQ(line.takeBack(), 1u);
    EXPECT_EQ(line.takeBack(), 4u);
    EXPECT_EQ(line.text(), "a\x1b\t\x7f");

    AnswerLine full;
    for (int k = 0; k < MaxAnswerLength - 3; ++k) ASSERT_TRUE(full.type(OrdinaryKey('x')));
    EXPECT_FALSE(full.put('\x01', 4)) << "no room for four cells";
    EXPECT_TRUE(full.type(OrdinaryKey('y')));
}

}  // namespace
}  // namespace tax1989
