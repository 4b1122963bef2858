// The line typed as an answer: characters in, Backspace taking them out again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

// The typed text of an answer, in UTF-8, one character for each key typed;
// the screen shows each character's code page 437 byte, which the console
// draws as each key acts.
class AnswerLine {
public:
    // Adds the character a key types; false when the line is full
    // (MaxAnswerLength characters) and the key is refused.
    bool type(const KeyText& key);
    // Takes the last character off; false when there is none.
    bool takeBack();
    void clear();

    bool empty() const { return starts_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<std::size_t> starts_;  // where each character's UTF-8 begins
};

}  // namespace tax1989
