// The line typed as an answer: characters in, Backspace taking them out again.
#include "ui/AnswerLine.h"

#include "model/CodePage437.h"
#include "ui/Console.h"

namespace tax1989 {

bool AnswerLine::add(std::string_view bytes, std::size_t cells) {
    if (cells_ + cells > static_cast<std::size_t>(MaxAnswerLength)) return false;
    pieces_.push_back({.start = text_.size(), .cells = cells});
    text_ += bytes;
    cells_ += cells;
    return true;
}

bool AnswerLine::type(const KeyText& key) { return add(TypedText(key), 1); }

bool AnswerLine::put(char byte, std::size_t cells) { return add(std::string_view(&byte, 1), cells); }

std::size_t AnswerLine::takeBack() {
    if (pieces_.empty()) return 0;
    const Piece last = pieces_.back();
    pieces_.pop_back();
    text_.resize(last.start);
    cells_ -= last.cells;
    return last.cells;
}

void AnswerLine::clear() {
    text_.clear();
    pieces_.clear();
    cells_ = 0;
}

namespace {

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
