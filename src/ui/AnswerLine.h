// The line typed as an answer: characters inserted at its cursor, and taken out again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

// The typed text of an answer, in UTF-8, one character for each key typed,
// and a cursor between characters (0 before the first, size() after the
// last) where typing inserts. The screen shows each character's code page
// 437 byte, which the console draws as each key acts. A text put in whole (a
// name picked from a listing) may hold bytes no key types: each is held as
// it is and takes the cells of its escape.
class AnswerLine {
public:
    // Inserts the character a key types at the cursor and moves past it;
    // false when the line is full (MaxAnswerLength cells) and the key is
    // refused.
    bool type(const KeyText& key);
    // Inserts a byte that no key types, shown in `cells` cells (its escape);
    // false when the line has no room for them.
    bool put(char byte, std::size_t cells);
    // Takes off the character before the cursor: the cells it took, 0 when
    // there is none.
    std::size_t takeBack();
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

    bool empty() const { return characters_.empty(); }
    std::size_t size() const { return characters_.size(); }
    std::size_t cursor() const { return cursor_; }
    // The cells of the whole line, and of its characters before k.
    std::size_t cells() const { return cellsBefore(characters_.size()); }
    std::size_t cellsBefore(std::size_t k) const;
    // The code page 437 bytes the screen shows for character k.
    std::string_view shown(std::size_t k) const { return characters_[k].shown; }
    const std::string& text() const { return text_; }

private:
    struct Character {
        std::string bytes;  // as held: UTF-8, or a byte no key types
        std::string shown;  // one cell a byte
    };
    bool insert(Character character);
    // Takes off characters [from, to) and puts the cursor at from.
    void erase(std::size_t from, std::size_t to);
    void rebuildText();

    std::vector<Character> characters_;
    std::size_t cursor_ = 0;
    std::string text_;
};

// A text given to an answer line whole, as the line holds it: each character
// that can be typed as the key that types it, each other byte (a control, a
// byte that is not UTF-8) as itself, shown as its escape in ASCII ("\x1b",
// "\t", "\xfc"), the way messages write such bytes.
struct AnswerPiece {
    KeyText key;  // a character: the key that types it
    char byte = 0;  // otherwise the byte,
    std::string escape;  // shown so
};
std::vector<AnswerPiece> AnswerPieces(std::string_view text);

// The cells a text given whole takes on the answer line.
std::size_t AnswerCells(std::string_view text);

}  // namespace tax1989
