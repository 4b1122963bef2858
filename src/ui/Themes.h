// The colour themes: the colour schemes each theme gives, in colour and in monochrome, blinking or not.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ui/Colours.h"

namespace tax1989 {

// classic: the program's own two sets. contrast: every text on its
// background at least 7:1 on the usual terminal palettes, nothing blinking,
// the selection in reverse video. light: for terminals with a light
// background, every pair at least 4.5:1.
enum class Theme { Classic, Contrast, Light };

struct ThemeName {
    Theme theme;
    std::string_view name;
};
inline constexpr ThemeName ThemeNames[] = {
    {.theme = Theme::Classic, .name = "classic"},
    {.theme = Theme::Contrast, .name = "contrast"},
    {.theme = Theme::Light, .name = "light"},
};

// The theme of a name as the option and the settings take it (lower case), or nothing.
std::optional<Theme> ThemeNamed(std::string_view name);

// How the screens look: the theme, and whether the selection may blink
// (without blinking, the classic monochrome set marks it in reverse video).
struct Look {
    Theme theme = Theme::Classic;
    bool blink = true;

    friend bool operator==(const Look&, const Look&) = default;
};

// The scheme of a theme on a colour or a monochrome screen.
ColourScheme SchemeOf(const Look& look, bool colour);

// The eight triplets of a scheme, in their order.
std::array<ColourTriplet, 8> TripletsOf(const ColourScheme& scheme);

}  // namespace tax1989
