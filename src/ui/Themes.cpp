// The colour themes: the colour schemes each theme gives, in colour and in monochrome, blinking or not.
#include "ui/Themes.h"

namespace tax1989 {

namespace {

// Colours of the 16-colour text palette by name, and the blink bit.
constexpr std::int16_t Black = 0, Blue = 1, Red = 4, White = 7, LightGreen = 10, LightCyan = 11, Yellow = 14,
                       BrightWhite = 15, Blinking = 16;

constexpr ColourTriplet On(std::int16_t foreground, std::int16_t background, std::int16_t border = 0) {
    return {.foreground = foreground, .background = background, .border = border};
}

// Only white, bright white, yellow, light green and light cyan reach 7:1 on
// black on all three palettes, and only black on white; the selection is
// the reverse of the page.
constexpr ColourScheme ContrastColour{
    .NormalText = On(BrightWhite, Black),
    .ActionText = On(Yellow, Black),
    .MenuHighlight = On(Black, White),
    .ProtectedLine = On(LightCyan, Black),
    .CursorField = On(Black, White),
    .ExitText = On(White, Black),
    .MenuPrompt = On(LightGreen, Black),
    .MenuText = On(BrightWhite, Black),
};

constexpr ColourScheme ContrastMonochrome{
    .NormalText = On(White, Black),
    .ActionText = On(BrightWhite, Black),
    .MenuHighlight = On(Black, White),
    .ProtectedLine = On(BrightWhite, Black),
    .CursorField = On(Black, White),
    .ExitText = On(White, Black),
    .MenuPrompt = On(BrightWhite, Black),
    .MenuText = On(White, Black),
};

// On white only black reaches 4.5:1 on all three palettes; bright white
// does on blue and red, and white on black.
constexpr ColourScheme LightColour{
    .NormalText = On(Black, White, White),
    .ActionText = On(Black, White, White),
    .MenuHighlight = On(White, Black, White),
    .ProtectedLine = On(BrightWhite, Blue, White),
    .CursorField = On(White, Black, White),
    .ExitText = On(White, Black),
    .MenuPrompt = On(BrightWhite, Red, White),
    .MenuText = On(Black, White, White),
};

constexpr ColourScheme LightMonochrome{
    .NormalText = On(Black, White, White),
    .ActionText = On(Black, White, White),
    .MenuHighlight = On(White, Black, White),
    .ProtectedLine = On(BrightWhite, Black, White),
    .CursorField = On(White, Black, White),
    .ExitText = On(White, Black),
    .MenuPrompt = On(Black, White, White),
    .MenuText = On(Black, White, White),
};

// The classic sets without blinking: the colour set's selection is already
// the reverse of the menu's text; the monochrome set's goes black on white,
// and its computed lines, black on white in the set, go bright white so
// that the two stay apart.
ColourScheme WithoutBlinking(ColourScheme scheme, bool colour) {
    for (ColourTriplet* triplet : {&scheme.MenuHighlight, &scheme.CursorField})
        triplet->foreground = static_cast<std::int16_t>(triplet->foreground & ~Blinking);
    if (!colour) {
        scheme.MenuHighlight = On(Black, White);
        scheme.CursorField = On(Black, White);
        scheme.ProtectedLine = On(BrightWhite, Black);
    }
    return scheme;
}

}  // namespace

std::optional<Theme> ThemeNamed(std::string_view name) {
    for (const ThemeName& entry : ThemeNames)
        if (entry.name == name) return entry.theme;
    return std::nullopt;
}

ColourScheme SchemeOf(const Look& look, bool colour) {
    switch (look.theme) {
    case Theme::Contrast: return colour ? ContrastColour : ContrastMonochrome;
    case Theme::Light: return colour ? LightColour : LightMonochrome;
    case Theme::Classic: break;
    }
    const ColourScheme& classic = colour ? ColourSet : MonochromeSet;
    return look.blink ? classic : WithoutBlinking(classic, colour);
}

std::array<ColourTriplet, 8> TripletsOf(const ColourScheme& scheme) {
    return {scheme.NormalText,  scheme.ActionText, scheme.MenuHighlight, scheme.ProtectedLine,
            scheme.CursorField, scheme.ExitText,   scheme.MenuPrompt,    scheme.MenuText};
}

}  // namespace tax1989
