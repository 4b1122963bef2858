// The item rules common to the screen and the printer.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "model/CodePage437.h"
#include "model/Templates.h"

namespace tax1989 {

// The item rules common to the screen and the printer: the room check before
// a plain item, the blank after a number, tabbing, line ends on request.
// Texts are code page 437, a byte a column.
class ItemWriter {
public:
    virtual ~ItemWriter() = default;

    void writeText(Cp437View text, bool lineEnd);
    void writeNumber(double value, bool lineEnd);
    void writeNumber(std::int16_t value, bool lineEnd);
    void writeFormatted(Cp437View pattern, std::span<const TemplateItem> items, bool lineEnd);
    void writeFormatted(Cp437View pattern, std::initializer_list<TemplateItem> items, bool lineEnd) {
        writeFormatted(pattern, std::span<const TemplateItem>(items.begin(), items.size()), lineEnd);
    }
    // What FormatTemplate laid out, written as writeFormatted writes it: no room check.
    void writeLaidOut(Cp437View laidOut, bool lineEnd);
    // Blanks until the given column; a line end first when already past it.
    void tabTo(int column);

protected:
    virtual void putCharacter(unsigned char character) = 0;
    virtual void lineEnd() = 0;
    // The column (1..81) the next character goes to; 81 once column 80 is
    // written and the wrap is still pending.
    virtual int column() const = 0;

private:
    void writeItem(Cp437View text);
};

}  // namespace tax1989
