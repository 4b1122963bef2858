// The item rules common to the screen and the printer.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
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
    void writeFormatted(const TemplateLayout& layout, std::initializer_list<TemplateItem> items, bool lineEnd);
    // What FormatTemplate laid out, written as writeFormatted writes it: no room check.
    void writeLaidOut(Cp437View laidOut, bool lineEnd);
    // Blanks until the given column; a line end first when already past it.
    void tabTo(int column);

protected:
    virtual void putCharacter(unsigned char character) = 0;
    // Code page 437 bytes one after another, as putCharacter takes them; a
    // writer may take a run that needs no wrap or control in one step.
    virtual void putCharacters(std::string_view characters);
    // The line the layout makes of the items, put as putCharacters puts it.
    virtual void putLaidOut(const TemplateLayout& layout, std::span<const TemplateItem> items);
    virtual void lineEnd() = 0;
    // The column (1..81) the next character goes to; 81 once column 80 is
    // written and the wrap is still pending.
    virtual int column() const = 0;

private:
    void writeItem(Cp437View text);
    std::string laidOut_;  // the last line laid out through a TemplateLayout, kept for its room
};

}  // namespace tax1989
