// The console's page model: pages, cursor and wrap, scrolling, colours, keys and answer lines.
#include "ui/Console.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/DecimalReader.h"
#include "model/Invariant.h"
#include "ui/KeysWindow.h"

namespace tax1989 {
namespace {

constexpr int ScrollRows = 24;  // line ends scroll rows 1..24; row 25 stands apart
constexpr unsigned char Enter = 13;
constexpr unsigned char Backspace = 8;
constexpr unsigned char Delete = 127;
constexpr unsigned char Escape = 27;
constexpr unsigned char Interrupt = 3;  // Ctrl+C
constexpr unsigned char ControlA = 1, ControlE = 5, ControlU = 21, ControlW = 23;

constexpr std::string_view AnswerKeyLines[] = {
    "Enter            the answer as typed",
    "Esc, Ctrl+C      the empty answer",
    "Left, Right      move in the answer",
    "Home, Ctrl+A     to its start",
    "End, Ctrl+E      to its end",
    "Backspace        take out the character before",
    "Delete           take out the character under",
    "Ctrl+U           take out all before",
    "Ctrl+W           take out the word before",
    "a click          put the cursor there",
    "F1               these keys",
};

// One step back over the cells an answer takes, as a line end on rows 1..24
// goes on at the next row's start; a wrap on row 25 stays on row 25, so
// there the cell before column 1 is column 80 of the same row.
std::array<int, 2> CellBefore(std::array<int, 2> cell) {
    auto& [row, column] = cell;
    if (column > 1) {
        --column;
    } else {
        if (row > 1 && row < PageRows) --row;
        column = PageColumns;
    }
    return cell;
}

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
    focus_[static_cast<std::size_t>(active_)].reset();
    row_ = 1;
    column_ = 1;
}

void Console::setFocus(int row, int column) {
    focus_[static_cast<std::size_t>(active_)] =
        std::array<int, 2>{std::clamp(row, 1, PageRows), std::clamp(column, 1, PageColumns)};
}

Console::Snapshot Console::snapshot() const {
    return Snapshot{.cells = pages_[static_cast<std::size_t>(active_)],
                    .focus = focus_[static_cast<std::size_t>(active_)],
                    .row = row_,
                    .column = column_,
                    .colours = colours_};
}

void Console::restore(const Snapshot& snapshot) {
    activeCells() = snapshot.cells;
    focus_[static_cast<std::size_t>(active_)] = snapshot.focus;
    row_ = snapshot.row;
    column_ = snapshot.column;
    colours_ = snapshot.colours;
}

std::span<const std::string_view> Console::AnswerLineKeys() { return AnswerKeyLines; }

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
    focus_[static_cast<std::size_t>(to)] = focus_[static_cast<std::size_t>(from)];
}

void Console::present() {
    // The cursor stands inside the page, or just past its last column while
    // a wrap is pending.
    TAX1989_INVARIANT(row_ >= 1 && row_ <= PageRows && column_ >= 1 && column_ <= PageColumns + 1);
    Frame frame{.page = &pages_[static_cast<std::size_t>(visible_)],
                .cursorRow = row_,
                .cursorColumn = std::min(column_, PageColumns),
                .cursorVisible = cursorShown_,
                .border = colours_.border,
                .bell = std::exchange(bellPending_, false)};
    if (cursorShown_) {
        frame.cursorRow = answerCursor_[0];
        frame.cursorColumn = std::min(answerCursor_[1], PageColumns);
    } else if (const auto& focus = focus_[static_cast<std::size_t>(visible_)]) {
        frame.cursorRow = (*focus)[0];
        frame.cursorColumn = (*focus)[1];
        frame.cursorVisible = true;
    }
    terminal_.present(frame);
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
        answerCursor_ = answerCell(line, line.cursor());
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
    if (editsAnswer(line, key)) return false;
    if (key == ExtendedKey(ScanCode::F1)) {
        // The window's own cursor while it is up, the answer's after.
        cursorShown_ = false;
        std::vector<std::string_view> lines(AnswerLineKeys().begin(), AnswerLineKeys().end());
        lines.insert(lines.end(), moreKeys_.begin(), moreKeys_.end());
        ShowKeysWindow(*this, colours_, lines);
        cursorShown_ = true;
        return false;
    }
    if (otherKeys != nullptr && *otherKeys && (character == '\0' || character == '\t')) {
        const int row = row_, column = column_;
        const ColourTriplet colours = colours_;
        const AnswerEdit edit = (*otherKeys)(key, line.text());
        row_ = row;
        column_ = column;
        colours_ = colours;
        if (edit.text) {
            changeAnswer(line, [](AnswerLine& changed) { changed.clear(); });
            for (const AnswerPiece& piece : AnswerPieces(*edit.text)) {
                if (!piece.key.empty())
                    typeAnswerKey(line, piece.key);
                else  // a byte no key types: held as it is, its escape shown
                    changeAnswer(line, [&piece](AnswerLine& changed) { changed.put(piece.byte, piece.escape.size()); });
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
    if (character >= 32) typeAnswerKey(line, key);
    return false;
}

bool Console::editsAnswer(AnswerLine& line, const KeyText& key) {
    const auto character = static_cast<unsigned char>(key[0]);
    if (key.size() == 1) {
        switch (character) {
        case Backspace:
        case Delete: changeAnswer(line, [](AnswerLine& changed) { changed.takeBack(); }); return true;
        case ControlA: line.moveTo(0); return true;
        case ControlE: line.moveTo(line.size()); return true;
        case ControlU: changeAnswer(line, [](AnswerLine& changed) { changed.eraseToStart(); }); return true;
        case ControlW: changeAnswer(line, [](AnswerLine& changed) { changed.eraseWord(); }); return true;
        default: return false;
        }
    }
    if (const auto click = MouseClickOf(key)) {
        const auto position = answerPositionAt(line, *click);
        if (position) line.moveTo(*position);
        return position.has_value();
    }
    if (key == ExtendedKey(ScanCode::Left)) {
        line.moveLeft();
    } else if (key == ExtendedKey(ScanCode::Right)) {
        line.moveRight();
    } else if (key == ExtendedKey(ScanCode::Home)) {
        line.moveTo(0);
    } else if (key == ExtendedKey(ScanCode::End)) {
        line.moveTo(line.size());
    } else if (key == ExtendedKey(ScanCode::Delete)) {
        changeAnswer(line, [](AnswerLine& changed) { changed.deleteForward(); });
    } else {
        return false;
    }
    return true;
}

template <typename Edit>
void Console::changeAnswer(AnswerLine& line, Edit edit) {
    const std::size_t before = line.cells();
    const std::size_t oldCursor = line.cursor();
    edit(line);
    // Every edit changes the line only from the first of the cursor's old
    // and new places on; the characters before it stay where they were.
    const std::size_t from = std::min(oldCursor, line.cursor());
    const std::array<int, 2> start = cellBack(before - line.cellsBefore(from));
    row_ = start[0];
    column_ = start[1];
    for (std::size_t k = from; k < line.size(); ++k)
        for (const char c : line.shown(k)) putCharacter(static_cast<unsigned char>(c));
    // What the line no longer covers is blanked, and the console's cursor
    // comes back to the line's end.
    const std::size_t gone = before > line.cells() ? before - line.cells() : 0;
    for (std::size_t k = 0; k < gone; ++k) putCharacter(' ');
    std::array<int, 2> end{row_, column_};
    for (std::size_t k = 0; k < gone; ++k) end = CellBefore(end);
    row_ = end[0];
    column_ = end[1];
}

void Console::typeAnswerKey(AnswerLine& line, const KeyText& key) {
    changeAnswer(line, [&key](AnswerLine& changed) { changed.type(key); });
}

std::array<int, 2> Console::cellBack(std::size_t cells) const {
    std::array<int, 2> cell{row_, column_};
    for (std::size_t step = 0; step < cells; ++step) cell = CellBefore(cell);
    return cell;
}

std::array<int, 2> Console::answerCell(const AnswerLine& line, std::size_t k) const {
    return cellBack(line.cells() - line.cellsBefore(k));
}

std::optional<std::size_t> Console::answerPositionAt(const AnswerLine& line, const MouseClick& click) const {
    if (line.empty()) return std::nullopt;
    for (std::size_t k = 0; k <= line.size(); ++k) {
        const std::array<int, 2> cell = answerCell(line, k);
        if (cell[0] == click.row && std::min(cell[1], PageColumns) == click.column) return k;
    }
    return std::nullopt;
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

std::string Console::askTextInPlace(Cp437View prompt, const AnswerKeys& otherKeys,
                                    std::span<const std::string_view> moreKeys) {
    moreKeys_ = moreKeys;
    struct Forget {
        std::span<const std::string_view>& keys;
        ~Forget() { keys = {}; }
    } forget{moreKeys_};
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
