// Terminfo through libtinfo, kept apart because its header defines macros named like ordinary words.
#include "terminal/TerminalDescription.h"

#include <term.h>

namespace tax1989 {

namespace {

struct KeyCapability {
    const char* name;
    int scanCode;
};

constexpr KeyCapability KeyCapabilities[] = {
    {.name = "kf1", .scanCode = ScanCode::F1},       {.name = "kf2", .scanCode = ScanCode::F2},
    {.name = "kf3", .scanCode = ScanCode::F3},       {.name = "kf4", .scanCode = ScanCode::F4},
    {.name = "kf5", .scanCode = ScanCode::F5},       {.name = "kf6", .scanCode = ScanCode::F6},
    {.name = "kf7", .scanCode = ScanCode::F7},       {.name = "kf8", .scanCode = ScanCode::F8},
    {.name = "kf9", .scanCode = ScanCode::F9},       {.name = "kf10", .scanCode = ScanCode::F10},
    {.name = "kcuu1", .scanCode = ScanCode::Up},     {.name = "kcud1", .scanCode = ScanCode::Down},
    {.name = "kcub1", .scanCode = ScanCode::Left},   {.name = "kcuf1", .scanCode = ScanCode::Right},
    {.name = "khome", .scanCode = ScanCode::Home},   {.name = "kend", .scanCode = ScanCode::End},
    {.name = "kpp", .scanCode = ScanCode::PageUp},   {.name = "knp", .scanCode = ScanCode::PageDown},
    {.name = "kich1", .scanCode = ScanCode::Insert}, {.name = "kdch1", .scanCode = ScanCode::Delete},
};

}  // namespace

TerminalDescription DescribeTerminal(int output) {
    TerminalDescription description;
    int error = 0;
    if (setupterm(nullptr, output, &error) != 0) return description;  // 0 is OK, -1 ERR
    // Absent or cancelled capabilities read as -1 (numbers, flags) or as a
    // null or (char*)-1 pointer (strings).
    if (const int colours = tigetnum("colors"); colours > 0) description.colours = colours;
    const auto has = [](const char* name) {
        const char* text = tigetstr(name);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the library's own mark of a cancelled string
        return text != nullptr && text != reinterpret_cast<char*>(-1);
    };
    description.cursorAddressing = has("cup");
    // The encoder erases characters (ECH) as well as lines and the screen.
    if (const int erase = tigetflag("bce"); erase >= 0) description.backgroundColourErase = erase == 1 && has("ech");
    description.mouse = has("kmous");
    for (const KeyCapability& capability : KeyCapabilities) {
        if (has(capability.name))
            description.keyStrings.emplace_back(tigetstr(capability.name), ExtendedKey(capability.scanCode));
    }
    del_curterm(cur_term);
    return description;
}

}  // namespace tax1989
