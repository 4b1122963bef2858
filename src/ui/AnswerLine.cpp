// The line typed as an answer: characters in, Backspace taking them out again.
#include "ui/AnswerLine.h"

#include "ui/Console.h"

namespace tax1989 {

bool AnswerLine::type(const KeyText& key) {
    if (static_cast<int>(starts_.size()) >= MaxAnswerLength) return false;
    starts_.push_back(text_.size());
    text_ += TypedText(key);
    return true;
}

bool AnswerLine::takeBack() {
    if (starts_.empty()) return false;
    text_.resize(starts_.back());
    starts_.pop_back();
    return true;
}

void AnswerLine::clear() {
    text_.clear();
    starts_.clear();
}

}  // namespace tax1989
