// The console's page model: pages, cursor and wrap, scrolling, colours, keys and answer lines.
#include "ui/Console.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/DecimalReader.h"
#include "model/Invariant.h"

namespace tax1989 {
namespace {

constexpr int ScrollRows = 24;  // line ends scroll rows 1..24; row 25 stands apart
constexpr unsigned char Enter = 13;
constexpr unsigned char Backspace = 8;
constexpr unsigned char Delete = 127;
constexpr unsigned char Escape = 27;
constexpr unsigned char Interrupt = 3;  // Ctrl+C

bool IsBlank(char c) { return c == ' '; }

bool OnlyBlanksFrom(std::string_view line, std::size_t position) {
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(std::min(position, line.size())), line.end(),
                       IsBlank);
}

// The text answer of a typed line, or nothing when the line is refused.
std::optional<std::string> TextAnswer(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::string();
    if (line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        if (close == std::string_view::npos) return std::string(line.substr(start + 1));
        if (!OnlyBlanksFrom(line, close + 1)) return std::nullopt;
        return std::string(line.substr(start + 1, close - start - 1));
    }
    const std::size_t comma = line.find(',', start);
    if (comma != std::string_view::npos) return std::nullopt;
    std::string_view answer = line.substr(start);
    answer = answer.substr(0, answer.find_last_not_of(' ') + 1);
    return std::string(answer);
}

// The number answer of a typed line, or nothing when the line is refused:
// anything but blanks after the number, or a number too large for an amount.
std::optional<double> NumberAnswer(std::string_view line) {
    const std::size_t position = line.find_first_not_of(' ');
    if (position == std::string_view::npos) return 0.0;
    const DecimalNumber number = ReadDecimalNumber(line.substr(position));
    if (number.tooLarge || !OnlyBlanksFrom(line, position + number.length)) return std::nullopt;
    return number.value;
}

}  // namespace

Console::Console(Terminal& terminal, int pageCount) : terminal_(terminal), pageCount_(pageCount == 1 ? 1 : 4) {}

void Console::clearScreen() {
    const Cell blank{.character = ' ', .attribute = AttributeOf(colours_)};
    for (auto& row : activeCells()) row.fill(blank);
    row_ = 1;
    column_ = 1;
}

void Console::placeCursor(int row, int column) {
    row_ = std::clamp(row, 1, PageRows);
    column_ = std::clamp(column, 1, PageColumns);
}

void Console::setColours(const ColourTriplet& colours) { colours_ = colours; }

void Console::writeAt(int row, int column, Cp437View text, bool endLine) {
    placeCursor(row, column);
    writeText(text, endLine);
}

void Console::putCharacter(unsigned char character) {
    if (column_ > PageColumns) lineEnd();  // the deferred wrap
    Cell& cell = activeCells()[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)];
    cell = {.character = character, .attribute = AttributeOf(colours_)};
    ++column_;
}

void Console::lineEnd() {
    column_ = 1;
    // Row 25 is never ended by the system's screens; staying on it, without
    // scrolling, keeps both row 25 and rows 1..24 as they are.
    if (row_ >= PageRows) return;
    if (row_ == ScrollRows)
        scrollUp();
    else
        ++row_;
}

void Console::scrollUp() {
    Page& cells = activeCells();
    std::copy(cells.begin() + 1, cells.begin() + ScrollRows, cells.begin());
    const Cell blank{.character = ' ', .attribute = AttributeOf(colours_)};
    cells[ScrollRows - 1].fill(blank);
}

bool Console::showPages(int active, int visible) {
    if (active < 0 || active >= pageCount_ || visible < 0 || visible >= pageCount_) return false;
    active_ = active;
    visible_ = visible;
    return true;
}

void Console::copyPage(int from, int to) {
    if (from < 0 || from >= pageCount_ || to < 0 || to >= pageCount_) return;
    pages_[static_cast<std::size_t>(to)] = pages_[static_cast<std::size_t>(from)];
}

void Console::present() {
    // The cursor stands inside the page, or just past its last column while
    // a wrap is pending.
    TAX1989_INVARIANT(row_ >= 1 && row_ <= PageRows && column_ >= 1 && column_ <= PageColumns + 1);
    terminal_.present(Frame{.page = &pages_[static_cast<std::size_t>(visible_)],
                            .cursorRow = row_,
                            .cursorColumn = std::min(column_, PageColumns),
                            .cursorVisible = cursorShown_,
                            .border = colours_.border,
                            .bell = std::exchange(bellPending_, false)});
}

KeyText Console::readKey() {
    present();
    return terminal_.readKey();
}

std::string Console::readAnswerLine(const AnswerKeys* otherKeys) {
    AnswerLine line;
    cursorShown_ = true;
    interrupted_ = false;
    for (;;) {
        present();
        KeyText key;
        try {
            key = terminal_.readKey();
        } catch (...) {
            cursorShown_ = false;
            throw;
        }
        if (!key.empty() && answerKeyEnds(line, key, otherKeys)) break;
    }
    cursorShown_ = false;
    lineEnd();
    return line.text();
}

bool Console::answerKeyEnds(AnswerLine& line, const KeyText& key, const AnswerKeys* otherKeys) {
    const auto character = static_cast<unsigned char>(key[0]);
    if (otherKeys != nullptr && *otherKeys && (character == '\0' || character == '\t')) {
        const int row = row_, column = column_;
        const ColourTriplet colours = colours_;
        const AnswerEdit edit = (*otherKeys)(key, line.text());
        row_ = row;
        column_ = column;
        colours_ = colours;
        if (edit.text) {
            while (!line.empty()) eraseAnswerCharacter(line);
            for (const AnswerPiece& piece : AnswerPieces(*edit.text)) {
                if (!piece.key.empty()) {
                    typeAnswerKey(line, piece.key);
                } else if (line.put(piece.byte, piece.escape.size())) {
                    // A byte no key types: held as it is, its escape shown.
                    for (const char c : piece.escape) putCharacter(static_cast<unsigned char>(c));
                }
            }
        }
        return edit.enter;
    }
    if (character == '\0') return false;  // extended keys
    if (character == Enter) return true;
    // Esc and Ctrl+C give the empty answer, whatever was typed.
    if (character == Escape || character == Interrupt) {
        line.clear();
        interrupted_ = character == Interrupt;
        return true;
    }
    if (character == Backspace || character == Delete) {
        if (!line.empty()) eraseAnswerCharacter(line);
        return false;
    }
    if (character >= 32) typeAnswerKey(line, key);
    return false;
}

void Console::typeAnswerKey(AnswerLine& line, const KeyText& key) {
    if (line.type(key)) putCharacter(static_cast<unsigned char>(key[0]));
}

void Console::eraseAnswerCharacter(AnswerLine& line) {
    // The cursor steps back onto each cell of the last character (one, or
    // the escape of a byte), across a row start if the answer wrapped, and
    // blanks it. (A wrap on row 25 stays on row 25, so there the character
    // before column 1 is in column 80 of the same row.)
    for (std::size_t cells = line.takeBack(); cells > 0; --cells) {
        if (column_ > 1) {
            --column_;
        } else {
            if (row_ > 1 && row_ < PageRows) --row_;
            column_ = PageColumns;
        }
        activeCells()[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
            Cell{.character = ' ', .attribute = AttributeOf(colours_)};
    }
}

template <typename AnswerOf>
auto Console::askUntilAccepted(Cp437View prompt, AnswerOf answerOf, const AnswerKeys* otherKeys, bool inPlace,
                               bool questionMark) {
    const int row = row_, column = column_;
    for (;;) {
        writeText(prompt, false);
        if (questionMark) writeText("? ", false);
        if (auto answer = answerOf(readAnswerLine(otherKeys))) return *answer;
        if (!inPlace) {
            lineEnd();
            writeText("Redo from start", true);
            continue;
        }
        // The refused answer blanked, each row only up to column 80 (where
        // the wrap stays pending, so nothing scrolls), "Redo from start" on
        // the row below, and the question asked again where it was.
        const int lastRow = row_;  // the row the refused answer ended on
        for (int blanked = row; blanked <= lastRow; ++blanked) {
            const int from = blanked == row ? column : 1;
            writeAt(blanked, from,
                    Cp437View::Bytes(std::string(static_cast<std::size_t>(PageColumns - from + 1), ' ')));
        }
        if (row < PageRows) writeAt(row + 1, 1, "Redo from start");
        placeCursor(row, column);
    }
}

std::string Console::askText(Cp437View prompt) { return askUntilAccepted(prompt, TextAnswer); }

std::string Console::askText(Cp437View prompt, const AnswerKeys& otherKeys) {
    return askUntilAccepted(prompt, TextAnswer, &otherKeys);
}

std::string Console::askTextInPlace(Cp437View prompt, const AnswerKeys& otherKeys) {
    return askUntilAccepted(prompt, TextAnswer, &otherKeys, true);
}

std::string Console::askLine(Cp437View prompt) { return askUntilAccepted(prompt, TextAnswer, nullptr, true, false); }

std::string Console::askToGoOn(Cp437View prompt) {
    return askText(prompt, [](const KeyText& key, const std::string&) {
        return AnswerEdit{.text = std::nullopt, .enter = MouseClickOf(key).has_value()};
    });
}

double Console::askNumber(Cp437View prompt) { return askUntilAccepted(prompt, NumberAnswer); }

}  // namespace tax1989
