// The window of the keys that work on the screen at hand, over that screen until any key.
#pragma once

#include <span>
#include <string_view>

#include "ui/Colours.h"

namespace tax1989 {

class Console;

// Draws a framed window of the lines (ASCII, each under 70 characters) in
// the middle of the active page, waits for any key, and puts the page, its
// cursor and its colours back as they were. The key is taken: it only
// closes the window.
void ShowKeysWindow(Console& console, const ColourTriplet& colours, std::span<const std::string_view> lines);

}  // namespace tax1989
