// The line typed as an answer: characters inserted at its cursor, and taken out again.
#include "ui/AnswerLine.h"

#include <algorithm>
#include <iterator>

#include "ui/Console.h"

namespace tax1989 {

namespace {

auto At(std::size_t position) { return static_cast<std::ptrdiff_t>(position); }

}  // namespace

bool AnswerLine::type(const KeyText& key) {
    if (static_cast<int>(glyphs_.size()) >= MaxAnswerLength || key.empty()) return false;
    characters_.insert(characters_.begin() + At(cursor_), TypedText(key));
    glyphs_.insert(glyphs_.begin() + At(cursor_), static_cast<unsigned char>(key[0]));
    ++cursor_;
    rebuildText();
    return true;
}

bool AnswerLine::takeBack() {
    if (cursor_ == 0) return false;
    erase(cursor_ - 1, cursor_);
    return true;
}

bool AnswerLine::deleteForward() {
    if (cursor_ >= glyphs_.size()) return false;
    erase(cursor_, cursor_ + 1);
    return true;
}

bool AnswerLine::eraseToStart() {
    if (cursor_ == 0) return false;
    erase(0, cursor_);
    return true;
}

bool AnswerLine::eraseWord() {
    if (cursor_ == 0) return false;
    std::size_t from = cursor_;
    while (from > 0 && glyphs_[from - 1] == ' ') --from;
    while (from > 0 && glyphs_[from - 1] != ' ') --from;
    erase(from, cursor_);
    return true;
}

void AnswerLine::clear() { erase(0, glyphs_.size()); }

bool AnswerLine::moveLeft() {
    if (cursor_ == 0) return false;
    --cursor_;
    return true;
}

bool AnswerLine::moveRight() {
    if (cursor_ >= glyphs_.size()) return false;
    ++cursor_;
    return true;
}

void AnswerLine::moveTo(std::size_t position) { cursor_ = std::min(position, glyphs_.size()); }

void AnswerLine::erase(std::size_t from, std::size_t to) {
    characters_.erase(characters_.begin() + At(from), characters_.begin() + At(to));
    glyphs_.erase(glyphs_.begin() + At(from), glyphs_.begin() + At(to));
    cursor_ = from;
    rebuildText();
}

void AnswerLine::rebuildText() {
    text_.clear();
    for (const std::string& character : characters_) text_ += character;
}

}  // namespace tax1989
