// The line typed as an answer: characters inserted at its cursor, and taken out again.
#include "ui/AnswerLine.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/CodePage437.h"
#include "ui/Console.h"

namespace tax1989 {

namespace {

auto At(std::size_t position) { return static_cast<std::ptrdiff_t>(position); }

std::string EscapeOf(unsigned char byte) {
    switch (byte) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: {
        constexpr std::string_view Digits = "0123456789abcdef";
        return std::string("\\x") + Digits[byte >> 4] + Digits[byte & 0xF];
    }
    }
}

}  // namespace

bool AnswerLine::insert(Character character) {
    if (cells() + character.shown.size() > static_cast<std::size_t>(MaxAnswerLength)) return false;
    characters_.insert(characters_.begin() + At(cursor_), std::move(character));
    ++cursor_;
    rebuildText();
    return true;
}

bool AnswerLine::type(const KeyText& key) {
    if (key.empty()) return false;
    return insert({.bytes = TypedText(key), .shown = key.substr(0, 1)});
}

bool AnswerLine::put(char byte, std::size_t cells) {
    std::string shown = EscapeOf(static_cast<unsigned char>(byte));
    shown.resize(cells, ' ');
    return insert({.bytes = std::string(1, byte), .shown = std::move(shown)});
}

std::size_t AnswerLine::takeBack() {
    if (cursor_ == 0) return 0;
    const std::size_t cells = characters_[cursor_ - 1].shown.size();
    erase(cursor_ - 1, cursor_);
    return cells;
}

bool AnswerLine::deleteForward() {
    if (cursor_ >= characters_.size()) return false;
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
    while (from > 0 && characters_[from - 1].bytes == " ") --from;
    while (from > 0 && characters_[from - 1].bytes != " ") --from;
    erase(from, cursor_);
    return true;
}

void AnswerLine::clear() { erase(0, characters_.size()); }

bool AnswerLine::moveLeft() {
    if (cursor_ == 0) return false;
    --cursor_;
    return true;
}

bool AnswerLine::moveRight() {
    if (cursor_ >= characters_.size()) return false;
    ++cursor_;
    return true;
}

void AnswerLine::moveTo(std::size_t position) { cursor_ = std::min(position, characters_.size()); }

std::size_t AnswerLine::cellsBefore(std::size_t k) const {
    std::size_t cells = 0;
    for (std::size_t j = 0; j < k && j < characters_.size(); ++j) cells += characters_[j].shown.size();
    return cells;
}

void AnswerLine::erase(std::size_t from, std::size_t to) {
    characters_.erase(characters_.begin() + At(from), characters_.begin() + At(to));
    cursor_ = from;
    rebuildText();
}

void AnswerLine::rebuildText() {
    text_.clear();
    for (const Character& character : characters_) text_ += character.bytes;
}

std::vector<AnswerPiece> AnswerPieces(std::string_view text) {
    std::vector<AnswerPiece> pieces;
    while (!text.empty()) {
        const Utf8Character character = FirstUtf8Character(text);
        if (character.valid && character.codePoint >= 0x20 && character.codePoint != 0x7F) {
            pieces.push_back({.key = CharacterKey(character.codePoint), .byte = 0, .escape = {}});
        } else {
            const auto byte = static_cast<unsigned char>(text.front());
            pieces.push_back({.key = {}, .byte = static_cast<char>(byte), .escape = EscapeOf(byte)});
        }
        text.remove_prefix(character.valid ? character.length : 1);
    }
    return pieces;
}

std::size_t AnswerCells(std::string_view text) {
    std::size_t cells = 0;
    for (const AnswerPiece& piece : AnswerPieces(text)) cells += piece.key.empty() ? piece.escape.size() : 1;
    return cells;
}

}  // namespace tax1989
