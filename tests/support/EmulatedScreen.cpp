// The test terminal emulator: a strict reading of the ECMA-48 subset the program sends.
#include "support/EmulatedScreen.h"

#include <algorithm>
#include <charconv>

namespace tax1989::testing {

namespace {

std::vector<int> Parameters(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        int value = -1;  // left out
        if (end > start) std::from_chars(text.data() + start, text.data() + end, value);
        values.push_back(value);
        if (end == text.size()) break;
        start = end + 1;
    }
    return values;
}

int Count(const std::vector<int>& values, std::size_t index) {
    return index < values.size() && values[index] > 0 ? values[index] : 1;
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

EmulatedScreen::EmulatedScreen(int rows, int columns, bool backgroundColourErase)
    : rows_(rows), columns_(columns), backgroundColourErase_(backgroundColourErase) {
    resize(rows, columns);
}

void EmulatedScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns),
                  EmulatedCell{.glyph = U'?', .foreground = 99, .background = 99});
    row_ = std::min(row_, rows);
    column_ = std::min(column_, columns);
    wrapPending_ = false;
}

EmulatedCell& EmulatedScreen::cell(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

const EmulatedCell& EmulatedScreen::at(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

std::string EmulatedScreen::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) AppendUtf8(text, at(row, column).glyph);
    return text;
}

void EmulatedScreen::fault(std::string what) { faults.push_back(std::move(what)); }

void EmulatedScreen::erase(int row, int fromColumn, int toColumn) {
    EmulatedCell blank;
    if (backgroundColourErase_) blank.background = pen_.background;
    for (int column = fromColumn; column <= toColumn; ++column) cell(row, column) = blank;
}

void EmulatedScreen::put(char32_t glyph) {
    if (wrapPending_) {
        fault("text written while a wrap is pending");
        wrapPending_ = false;
        column_ = 1;
        if (row_ == rows_)
            fault("the screen scrolled");
        else
            ++row_;
    }
    EmulatedCell& target = cell(row_, column_);
    target = pen_;
    target.glyph = glyph;
    if (column_ == columns_)
        wrapPending_ = true;
    else
        ++column_;
}

void EmulatedScreen::apply(std::string_view bytes) {
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (continuationBytes_ > 0) {
            if ((b & 0xC0) != 0x80) {
                fault("broken UTF-8");
                continuationBytes_ = 0;
            } else {
                codePoint_ = (codePoint_ << 6) | (b & 0x3F);
                if (--continuationBytes_ == 0) put(codePoint_);
                continue;
            }
        }
        if (inEscape_) {
            sequence_ += byte;
            if (sequence_.size() == 1) {
                if (byte != '[') {
                    fault("ESC not followed by [");
                    inEscape_ = false;
                }
                continue;
            }
            if (b >= 0x40 && b <= 0x7E) {
                inEscape_ = false;
                control(std::string_view(sequence_).substr(1, sequence_.size() - 2), byte);
            } else if (b < 0x20 || b > 0x7E) {
                fault("control byte inside a sequence");
                inEscape_ = false;
            }
            continue;
        }
        if (b == 0x1B) {
            inEscape_ = true;
            sequence_.clear();
        } else if (b == '\r') {
            column_ = 1;
            wrapPending_ = false;
        } else if (b == '\n') {
            if (wrapPending_) fault("LF while a wrap is pending");
            if (row_ == rows_)
                fault("the screen scrolled");
            else
                ++row_;
        } else if (b == '\b') {
            if (wrapPending_) fault("BS while a wrap is pending");
            column_ = std::max(1, column_ - 1);
        } else if (b < 0x20 || b == 0x7F) {
            fault("raw control byte " + std::to_string(b));
        } else if (b < 0x80) {
            put(b);
        } else if ((b & 0xE0) == 0xC0) {
            codePoint_ = b & 0x1F;
            continuationBytes_ = 1;
        } else if ((b & 0xF0) == 0xE0) {
            codePoint_ = b & 0x0F;
            continuationBytes_ = 2;
        } else {
            fault("unexpected UTF-8 lead byte");
        }
    }
}

void EmulatedScreen::control(std::string_view parameters, char final) {
    if (final == 'h' || final == 'l') {
        // Private modes, one or more in a sequence: the cursor, the
        // alternate screen, and the mouse reports (which show nothing).
        if (!parameters.starts_with('?')) {
            fault("unknown mode " + std::string(parameters));
            return;
        }
        for (const int mode : Parameters(parameters.substr(1))) {
            if (mode == 25)
                cursorVisible_ = final == 'h';
            else if (mode == 1049)
                alternateScreen_ = final == 'h';
            else if (mode != 1000 && mode != 1006)
                fault("unknown mode " + std::string(parameters));
        }
        return;
    }
    if (final == 'm') {
        graphicRendition(parameters);
        return;
    }
    const std::vector<int> values = Parameters(parameters);
    const bool wasPending = wrapPending_;
    auto relative = [&] {
        if (wasPending) fault(std::string("relative move while a wrap is pending: ") + final);
    };
    wrapPending_ = false;
    switch (final) {
    case 'H':
        row_ = std::min(Count(values, 0), rows_);
        column_ = std::min(Count(values, 1), columns_);
        break;
    case 'A':
        relative();
        row_ = std::max(1, row_ - Count(values, 0));
        break;
    case 'B':
        relative();
        row_ = std::min(rows_, row_ + Count(values, 0));
        break;
    case 'C':
        relative();
        column_ = std::min(columns_, column_ + Count(values, 0));
        break;
    case 'D':
        relative();
        column_ = std::max(1, column_ - Count(values, 0));
        break;
    case 'G': column_ = std::min(Count(values, 0), columns_); break;
    case 'd':
        relative();
        row_ = std::min(Count(values, 0), rows_);
        break;
    case 'K':
        erase(row_, column_, columns_);
        wrapPending_ = wasPending;
        break;
    case 'X':
        if (wasPending) fault("ECH while a wrap is pending");
        erase(row_, column_, std::min(columns_, column_ + Count(values, 0) - 1));
        break;
    case 'J': {
        const int mode = values[0] < 0 ? 0 : values[0];
        if (mode == 2) {
            for (int row = 1; row <= rows_; ++row) erase(row, 1, columns_);
        } else if (mode == 0) {
            erase(row_, column_, columns_);
            for (int row = row_ + 1; row <= rows_; ++row) erase(row, 1, columns_);
        } else {
            fault("unknown erase");
        }
        wrapPending_ = wasPending;
        break;
    }
    default: fault(std::string("unknown control ") + final);
    }
}

void EmulatedScreen::graphicRendition(std::string_view parameters) {
    for (int value : Parameters(parameters)) {
        if (value <= 0)
            pen_ = EmulatedCell{};
        else if (value == 1)
            pen_.bold = true;
        else if (value == 22)
            pen_.bold = false;
        else if (value == 5)
            pen_.blink = true;
        else if (value == 25)
            pen_.blink = false;
        else if (value >= 30 && value <= 37)
            pen_.foreground = value - 30;
        else if (value >= 90 && value <= 97)
            pen_.foreground = value - 90 + 8;
        else if (value >= 40 && value <= 47)
            pen_.background = value - 40;
        else if (value >= 100 && value <= 107)
            pen_.background = value - 100 + 8;
        else
            fault("unknown SGR " + std::to_string(value));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        result += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return result;
}

}  // namespace tax1989::testing
