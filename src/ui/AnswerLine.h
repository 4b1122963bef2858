// The line typed as an answer: characters in, Backspace taking them out again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

// The typed text of an answer, in UTF-8, one character for each key typed;
// the screen shows each character's code page 437 byte, which the console
// draws as each key acts. A text put in whole (a name picked from a
// listing) may hold bytes no key types: each is held as it is and takes the
// cells of its escape.
class AnswerLine {
public:
    // Adds the character a key types; false when the line is full
    // (MaxAnswerLength cells) and the key is refused.
    bool type(const KeyText& key);
    // Adds a byte that no key types, shown in `cells` cells; false when the
    // line has no room for them.
    bool put(char byte, std::size_t cells);
    // Takes the last character or byte off: the cells it took, 0 when there
    // is none.
    std::size_t takeBack();
    void clear();

    bool empty() const { return pieces_.empty(); }
    const std::string& text() const { return text_; }

private:
    bool add(std::string_view bytes, std::size_t cells);

    struct Piece {
        std::size_t start;  // where its bytes begin in text_
        std::size_t cells;
    };
    std::string text_;
    std::vector<Piece> pieces_;
    std::size_t cells_ = 0;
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
