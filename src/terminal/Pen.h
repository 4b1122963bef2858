// The pen: the colours and blink the terminal writes with, and the shortest SGR that changes them.
#pragma once

#include <cstdint>
#include <string>

namespace tax1989 {

// The SGR state: foreground 0..15, background 0..15 (0..7 with eight
// colours), blink.
struct Pen {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;

    friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen that writes a cell of this attribute.
Pen PenOf(std::uint8_t attribute);

// Appends the SGR that sets the pen: from the reset state, naming every
// attribute, or as a change from the pen the terminal is known to hold
// (from, nullptr when unknown), whichever is shorter. With eightColours the
// bright foregrounds go as bold with the eight basic colours.
void AppendPenChange(std::string& out, const Pen* from, const Pen& to, bool eightColours);

}  // namespace tax1989
