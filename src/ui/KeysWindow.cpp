// The window of the keys that work on the screen at hand, over that screen until any key.
#include "ui/KeysWindow.h"

#include <algorithm>
#include <string>

#include "ui/Console.h"

namespace tax1989 {

namespace {

constexpr std::string_view Title = " KEYS ";
constexpr std::string_view Closing = " ANY KEY CLOSES ";
// The frame's corners and sides in code page 437.
constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0', BottomRight = '\xD9';
constexpr char Across = '\xC4', Down = '\xB3';

// A frame row: a corner, the text in the middle of the rule, a corner.
std::string RuleRow(char left, std::string_view text, int inner, char right) {
    std::string row(1, left);
    const int before = (inner - static_cast<int>(text.size())) / 2;
    row += std::string(static_cast<std::size_t>(before), Across);
    row += text;
    row += std::string(static_cast<std::size_t>(inner - before - static_cast<int>(text.size())), Across);
    return row + right;
}

}  // namespace

void ShowKeysWindow(Console& console, const ColourTriplet& colours, std::span<const std::string_view> lines) {
    const Console::Snapshot before = console.snapshot();
    std::size_t widest = Closing.size();
    for (const std::string_view line : lines) widest = std::max(widest, line.size());
    const int inner = static_cast<int>(widest) + 2;  // a blank either side
    const int height = std::min(static_cast<int>(lines.size()), PageRows - 2) + 2;
    const int top = (PageRows - height) / 2 + 1;
    const int left = std::max((PageColumns - inner - 2) / 2 + 1, 1);
    console.setColours(colours);
    console.writeAt(top, left, Cp437View::Bytes(RuleRow(TopLeft, Title, inner, TopRight)));
    int row = top + 1;
    for (const std::string_view line : lines) {
        if (row >= top + height - 1) break;
        std::string text(1, Down);
        text += ' ';
        text += line;
        text.resize(static_cast<std::size_t>(inner) + 1, ' ');
        text += Down;
        console.writeAt(row++, left, Cp437View::Bytes(text));
    }
    console.writeAt(row, left, Cp437View::Bytes(RuleRow(BottomLeft, Closing, inner, BottomRight)));
    // A screen reader reads from the first key on.
    console.setFocus(top + 1, left + 2);
    console.readKey();
    console.restore(before);
}

}  // namespace tax1989
