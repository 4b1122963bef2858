// The status row: its text from the file name and the return's standing, and its drawing.
#include "ui/StatusLine.h"

#include "model/CodePage437.h"
#include "ui/Page.h"

namespace tax1989 {

namespace {

constexpr std::string_view FilePart = "FILE: ";
constexpr std::string_view NewReturn = "NEW RETURN";
constexpr std::string_view ChangedPart = "  CHANGED, NOT SAVED";
constexpr std::string_view CheckPart = "CHECK LINE ";
constexpr std::string_view Elision = "...";

std::string FittedEnd(std::string text, std::size_t width) {
    if (text.size() <= width) return text;
    return std::string(Elision) + text.substr(text.size() - (width - Elision.size()));
}

}  // namespace

StatusLine StatusLineOf(const ReturnStanding& standing) {
    constexpr auto Width = static_cast<std::size_t>(PageColumns);
    // Laid out as code page 437 bytes, a byte a column.
    if (!standing.entryToCheck.empty())
        return {.text = Cp437Text::Bytes(
                    (std::string(CheckPart) + std::string(ToCp437(standing.entryToCheck).bytes())).substr(0, Width)),
                .warning = true};
    const std::string_view changed = standing.changed ? ChangedPart : std::string_view{};
    const std::string name =
        standing.fileName.empty() ? std::string(NewReturn) : std::string(ToCp437(standing.fileName).bytes());
    return {.text = Cp437Text::Bytes(std::string(FilePart) + FittedEnd(name, Width - FilePart.size() - changed.size()) +
                                     std::string(changed))};
}

StatusLine NoticeLine(std::string_view text, bool warning) {
    return {.text = Cp437Text::Bytes(FittedEnd(std::string(ToCp437(text).bytes()), PageColumns)), .warning = warning};
}

void DrawStatusLine(Console& console, const ColourScheme& scheme, const StatusLine& line, const ColourTriplet& rest) {
    const ColourTriplet kept = console.colours();
    console.setColours(line.warning ? scheme.ActionText : scheme.MenuPrompt);
    console.placeCursor(StatusRow, 1);
    console.writeLaidOut(line.text, false);
    console.setColours(rest);
    // Up to column 80 and no further: the wrap stays pending, nothing scrolls.
    const int used = static_cast<int>(line.text.size());
    if (used < PageColumns)
        console.writeLaidOut(Cp437View::Bytes(std::string(static_cast<std::size_t>(PageColumns - used), ' ')), false);
    console.placeCursor(StatusRow, 1);
    console.setColours(kept);
}

}  // namespace tax1989
