// The line typed as an answer: characters inserted at its cursor, and taken out again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

// The typed text of an answer, in UTF-8, one character for each key typed,
// and a cursor between characters (0 before the first, size() after the
// last) where typing inserts. The screen shows each character's code page
// 437 byte, which the console draws as each key acts.
class AnswerLine {
public:
    // Inserts the character a key types at the cursor and moves past it;
    // false when the line is full (MaxAnswerLength characters) and the key
    // is refused.
    bool type(const KeyText& key);
    // Takes off the character before the cursor; false when there is none.
    bool takeBack();
    // Takes off the character after the cursor; false when there is none.
    bool deleteForward();
    // Takes off the characters from the cursor back to the line's start, or
    // to the start of the word before it (blanks before the word go too);
    // false when nothing goes.
    bool eraseToStart();
    bool eraseWord();
    void clear();

    // Moves the cursor; false when it cannot move.
    bool moveLeft();
    bool moveRight();
    void moveTo(std::size_t position);

    bool empty() const { return glyphs_.empty(); }
    std::size_t size() const { return glyphs_.size(); }
    std::size_t cursor() const { return cursor_; }
    // The code page 437 byte the screen shows for character k.
    unsigned char glyph(std::size_t k) const { return glyphs_[k]; }
    const std::string& text() const { return text_; }

private:
    // Takes off characters [from, to) and puts the cursor at from.
    void erase(std::size_t from, std::size_t to);
    void rebuildText();

    std::vector<std::string> characters_;  // each character's UTF-8
    std::vector<unsigned char> glyphs_;
    std::size_t cursor_ = 0;
    std::string text_;
};

}  // namespace tax1989
