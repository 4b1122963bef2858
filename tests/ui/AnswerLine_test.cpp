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

}  // namespace
}  // namespace tax1989
