// Colour triplets, the two colour schemes and the CGA attribute byte they make.
#pragma once

#include <cstdint>

namespace tax1989 {

// Foreground 0..31 (16..31 blinking), background 0..15, border 0..15, in the
// numbers of the 16-colour text palette.
struct ColourTriplet {
    std::int16_t foreground = 7;
    std::int16_t background = 0;
    std::int16_t border = 0;

    friend bool operator==(const ColourTriplet&, const ColourTriplet&) = default;
};

// A cell attribute: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
constexpr std::uint8_t AttributeOf(const ColourTriplet& colours) {
    const int foreground = colours.foreground & 0x0F;
    const int blink = (colours.foreground & 0x10) ? 0x80 : 0;
    const int background = colours.background & 0x07;
    return static_cast<std::uint8_t>(blink | (background << 4) | foreground);
}

// The attribute taken apart again: what AttributeOf put together.
struct AttributeParts {
    std::uint8_t foreground = 7;  // 0..15
    std::uint8_t background = 0;  // 0..7
    bool blink = false;

    friend bool operator==(const AttributeParts&, const AttributeParts&) = default;
};
constexpr AttributeParts PartsOf(std::uint8_t attribute) {
    return {.foreground = static_cast<std::uint8_t>(attribute & 0x0F),
            .background = static_cast<std::uint8_t>((attribute >> 4) & 0x07),
            .blink = (attribute & 0x80) != 0};
}

inline constexpr std::uint8_t StartingAttribute = 0x07;  // white on black

struct ColourScheme {
    ColourTriplet NormalText;
    ColourTriplet ActionText;
    ColourTriplet MenuHighlight;
    ColourTriplet ProtectedLine;
    ColourTriplet CursorField;
    ColourTriplet ExitText;
    ColourTriplet MenuPrompt;
    ColourTriplet MenuText;
};

inline constexpr ColourScheme ColourSet{
    .NormalText = {2, 1, 1},
    .ActionText = {0, 4, 4},
    .MenuHighlight = {17, 14, 1},
    .ProtectedLine = {4, 1, 1},
    .CursorField = {1, 2, 1},
    .ExitText = {7, 0, 0},
    .MenuPrompt = {1, 14, 1},
    .MenuText = {14, 1, 1},
};

inline constexpr ColourScheme MonochromeSet{
    .NormalText = {7, 0, 0},
    .ActionText = {7, 0, 0},
    .MenuHighlight = {23, 0, 0},
    .ProtectedLine = {0, 7, 0},
    .CursorField = {23, 0, 0},
    .ExitText = {7, 0, 0},
    .MenuPrompt = {7, 0, 0},
    .MenuText = {7, 0, 0},
};

}  // namespace tax1989
