// An SVG picture of a tmux pane: reads `capture-pane -p -e -N` on standard input, writes the picture on standard output.
//
// Usage: tax1989_screen_picture WIDTH HEIGHT TITLE < capture > picture.svg
// The colours are those of the colour display the program was made for;
// blinking cells blink.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "support/TmuxSession.h"

namespace {

using tax1989::testing::PaneCell;
using tax1989::testing::PaneCells;

constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
constexpr int Baseline = 15;  // from the top of a cell
constexpr int FontSize = 16;

// SGR colour numbers 0..15 (black, red, green, yellow, blue, magenta, cyan,
// white, then the bright ones) in the display's own shades.
constexpr const char* Palette[16] = {"#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa",
                                     "#00aaaa", "#aaaaaa", "#555555", "#ff5555", "#55ff55", "#ffff55",
                                     "#5555ff", "#ff55ff", "#55ffff", "#ffffff"};
constexpr int DefaultForeground = 7;
constexpr int DefaultBackground = 0;

struct Look {
    int foreground;
    int background;
    bool blink;
    bool operator==(const Look&) const = default;
};

Look LookOf(const PaneCell& cell) {
    int foreground = cell.foreground < 0 ? DefaultForeground : cell.foreground;
    int background = cell.background < 0 ? DefaultBackground : cell.background;
    if (cell.bold && foreground < 8) foreground += 8;  // as terminals show bold with eight colours
    if (cell.reverse) std::swap(foreground, background);
    // A 256-colour index beyond the first sixteen is not sent by the program.
    return {.foreground = foreground & 15, .background = background & 15, .blink = cell.blink};
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT TITLE < capture > picture.svg\n", argv[0]);
        return 2;
    }
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    const std::string captured{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const PaneCells cells = tax1989::testing::ParseCapture(captured, width, height);

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"" +
                      std::to_string(width * CellWidth) + "\" height=\"" + std::to_string(height * CellHeight) +
                      "\" viewBox=\"0 0 " + std::to_string(width * CellWidth) + " " +
                      std::to_string(height * CellHeight) + "\">\n";
    svg += "<title>" + Escaped(argv[3]) + "</title>\n";
    svg += "<style>text{font-family:'DejaVu Sans Mono',Consolas,Menlo,monospace;font-size:" + std::to_string(FontSize) +
           "px;white-space:pre}.blink{animation:blink 1s step-end infinite}"
           "@keyframes blink{50%{opacity:0}}</style>\n";
    // tmux leaves erased cells out of its capture; the program erases in the
    // page's own background, taken here as the one most written cells have.
    int counts[16] = {};
    for (const auto& line : cells)
        for (const PaneCell& cell : line)
            if (!cell.glyph.empty()) ++counts[LookOf(cell).background];
    const int pageBackground = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - counts);
    const auto backgroundOf = [&](const PaneCell& cell) {
        return cell.glyph.empty() ? pageBackground : LookOf(cell).background;
    };
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(Palette[pageBackground]) + "\"/>\n";

    // Backgrounds as runs of cells of one colour, then the text over them.
    for (int row = 0; row < height; ++row) {
        const auto& line = cells[static_cast<std::size_t>(row)];
        for (int start = 0; start < width;) {
            const int background = backgroundOf(line[static_cast<std::size_t>(start)]);
            int end = start + 1;
            while (end < width && backgroundOf(line[static_cast<std::size_t>(end)]) == background) ++end;
            if (background != pageBackground)
                svg += "<rect x=\"" + std::to_string(start * CellWidth) + "\" y=\"" + std::to_string(row * CellHeight) +
                       "\" width=\"" + std::to_string((end - start) * CellWidth) + "\" height=\"" +
                       std::to_string(CellHeight) + "\" fill=\"" + Palette[background] + "\"/>\n";
            start = end;
        }
    }
    // Each word stands at its own cells, so no renderer's way with blanks
    // and glyph widths can move it off the grid.
    for (int row = 0; row < height; ++row) {
        const auto& line = cells[static_cast<std::size_t>(row)];
        const auto cell = [&](int column) -> const PaneCell& { return line[static_cast<std::size_t>(column)]; };
        for (int start = 0; start < width;) {
            if (cell(start).glyph == " ") {
                ++start;
                continue;
            }
            const Look look = LookOf(cell(start));
            int end = start + 1;
            while (end < width && cell(end).glyph != " " && LookOf(cell(end)) == look) ++end;
            std::string text;
            for (int column = start; column < end; ++column) text += cell(column).glyph;
            svg += "<text x=\"" + std::to_string(start * CellWidth) + "\" y=\"" +
                   std::to_string(row * CellHeight + Baseline) + "\" textLength=\"" +
                   std::to_string((end - start) * CellWidth) + "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
                   Palette[look.foreground] + "\"" + (look.blink ? " class=\"blink\"" : "") + ">" + Escaped(text) +
                   "</text>\n";
            start = end;
        }
    }
    svg += "</svg>\n";
    std::cout << svg;
    return std::cout.good() ? 0 : 1;
}
