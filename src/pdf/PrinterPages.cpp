// Laying out a printer byte stream in sheets, and the heading's file name in its own characters.
#include "pdf/PrinterPages.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr unsigned char FirstPrintable = 32;

bool IsBlank(const PrinterPage& page) { return page.rows.empty(); }

// The print head over one sheet after another.
class Printer {
public:
    void take(unsigned char byte) {
        switch (byte) {
        case CarriageReturn: column_ = 0; return;
        case LineFeed: lineFeed(); return;
        case FormFeed: newSheet(); return;
        default: break;
        }
        if (byte < FirstPrintable) return;
        if (column_ == PrinterColumns) {
            column_ = 0;
            lineFeed();
        }
        print(CodePage437CodePoint(byte));
        ++column_;
    }

    std::vector<PrinterPage> sheets() && {
        pages_.push_back(std::move(page_));
        if (IsBlank(pages_.front())) pages_.erase(pages_.begin());
        if (!pages_.empty() && IsBlank(pages_.back())) pages_.pop_back();
        return std::move(pages_);
    }

private:
    void lineFeed() {
        if (++line_ == PrinterLines) newSheet();
    }

    void newSheet() {
        pages_.push_back(std::move(page_));
        page_ = {};
        line_ = 0;
        column_ = 0;
    }

    void print(char32_t character) {
        if (character == U' ') return;
        assert(line_ < PrinterLines && column_ < PrinterColumns);
        std::vector<std::u32string>& rows = page_.rows;
        if (rows.size() <= static_cast<std::size_t>(line_)) rows.resize(static_cast<std::size_t>(line_) + 1);
        std::u32string& row = rows[static_cast<std::size_t>(line_)];
        if (row.size() <= static_cast<std::size_t>(column_)) row.resize(static_cast<std::size_t>(column_) + 1, U' ');
        row[static_cast<std::size_t>(column_)] = character;
    }

    std::vector<PrinterPage> pages_;
    PrinterPage page_;
    int line_ = 0;
    int column_ = 0;
};

// The cells from the start of one row on, flowing on to the rows below as
// the printer wraps a text longer than a line.
class CellsFrom {
public:
    CellsFrom(PrinterPage& page, std::size_t row) : page_(page), row_(row) {}

    char32_t at(std::size_t index) const {
        const std::size_t row = row_ + index / PrinterColumns;
        const std::size_t column = index % PrinterColumns;
        if (row >= page_.rows.size() || column >= page_.rows[row].size()) return U' ';
        return page_.rows[row][column];
    }

    // Only over a printed character: the name's characters are those that
    // were printed, and a blank of the name prints nothing.
    void put(std::size_t index, char32_t character) {
        page_.rows[row_ + index / PrinterColumns][index % PrinterColumns] = character;
    }

private:
    PrinterPage& page_;
    std::size_t row_;
};

}  // namespace

std::vector<PrinterPage> PrinterPagesOf(Cp437View bytes) {
    Printer printer;
    for (const char byte : bytes.bytes()) printer.take(static_cast<unsigned char>(byte));
    return std::move(printer).sheets();
}

std::u32string NameCharacters(std::string_view name) {
    std::u32string characters;
    for (std::string_view rest = name; !rest.empty();) {
        const Utf8Character character = FirstUtf8Character(rest);
        const bool control = character.codePoint < 0x20 || character.codePoint == 0x7F;
        characters.push_back(character.valid && !control ? character.codePoint
                                                         : CodePage437CodePoint(static_cast<std::uint8_t>(rest[0])));
        rest.remove_prefix(character.length);
    }
    return characters;
}

std::string Utf8Text(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) text += Utf8Text(character);
    return text;
}

std::vector<PrinterPage> PrintoutPages(Cp437View bytes, std::string_view headingName) {
    std::vector<PrinterPage> pages = PrinterPagesOf(bytes);
    // The name as printed and as typed, character for character: the code
    // page text has one byte for each character, or invalid byte, it came from.
    std::u32string printed;
    std::u32string own;
    for (std::string_view rest = headingName; !rest.empty();) {
        const Utf8Character character = FirstUtf8Character(rest);
        const Cp437Text cell = ToCp437(rest.substr(0, character.length));
        assert(cell.size() == 1);
        printed.push_back(CodePage437CodePoint(cell[0]));
        own.push_back(printed.back() == U' ' ? U' ' : NameCharacters(rest.substr(0, character.length)).front());
        rest.remove_prefix(character.length);
    }
    if (printed == own) return pages;
    for (PrinterPage& page : pages) {
        // The heading is the first printed row of a sheet, the name at its start.
        std::size_t heading = 0;
        while (heading < page.rows.size() && page.rows[heading].empty()) ++heading;
        CellsFrom cells(page, heading);
        bool carries = true;
        for (std::size_t k = 0; k < printed.size() && carries; ++k) carries = cells.at(k) == printed[k];
        if (!carries) continue;
        for (std::size_t k = 0; k < own.size(); ++k)
            if (own[k] != printed[k]) cells.put(k, own[k]);
    }
    return pages;
}

}  // namespace tax1989
