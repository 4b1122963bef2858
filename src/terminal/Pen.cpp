// SGR colours: the ANSI numbers of the palette, and the shortest sequence from one pen to another.
#include "terminal/Pen.h"

#include <array>
#include <cstddef>

#include "terminal/EscapeSequence.h"
#include "ui/Colours.h"

namespace tax1989 {

namespace {

// The ANSI colour number of each palette colour 0..7 (blue and red, cyan and
// brown swap places; brown is ANSI yellow).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
void AddForeground(EscapeSequence& s, int colour, bool eightColours) {
    const int ansi = AnsiColour[static_cast<std::size_t>(colour & 7)];
    s.number((colour >= 8 && !eightColours ? 90 : 30) + ansi);
}

void AddBackground(EscapeSequence& s, int colour) {
    s.number((colour >= 8 ? 100 : 40) + AnsiColour[static_cast<std::size_t>(colour & 7)]);
}

void Separate(EscapeSequence& s) {
    if (s.bytes[s.size - 1] != '[') s.add(';');
}

// From the reset state every attribute is named.
EscapeSequence ResetTo(const Pen& pen, bool eightColours) {
    const bool bold = eightColours && pen.foreground >= 8;
    EscapeSequence reset;
    reset.add("\x1b[0;");
    if (bold) reset.add("1;");
    AddForeground(reset, pen.foreground, eightColours);
    reset.add(';');
    AddBackground(reset, pen.background);
    if (pen.blink) reset.add(";5");
    reset.add('m');
    return reset;
}

EscapeSequence Change(const Pen& from, const Pen& to, bool eightColours) {
    EscapeSequence change;
    change.add("\x1b[");
    const bool bold = eightColours && to.foreground >= 8;
    const bool wasBold = eightColours && from.foreground >= 8;
    if (wasBold != bold) {
        Separate(change);
        change.add(bold ? "1" : "22");
    }
    const bool colourChanged =
        eightColours ? (to.foreground & 7) != (from.foreground & 7) : to.foreground != from.foreground;
    if (colourChanged) {
        Separate(change);
        AddForeground(change, to.foreground, eightColours);
    }
    if (to.background != from.background) {
        Separate(change);
        AddBackground(change, to.background);
    }
    if (to.blink != from.blink) {
        Separate(change);
        change.add(to.blink ? "5" : "25");
    }
    change.add('m');
    return change;
}

}  // namespace

Pen PenOf(std::uint8_t attribute) {
    const AttributeParts parts = PartsOf(attribute);
    return Pen{.foreground = parts.foreground, .background = parts.background, .blink = parts.blink};
}

void AppendPenChange(std::string& out, const Pen* from, const Pen& to, bool eightColours) {
    EscapeSequence best = ResetTo(to, eightColours);
    if (from != nullptr) {
        const EscapeSequence change = Change(*from, to, eightColours);
        if (change.size < best.size) best = change;
    }
    out.append(best.view());
}

}  // namespace tax1989
