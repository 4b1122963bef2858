// What the keys and the mouse of five kinds of terminal send, and the key press each is.
#pragma once

#include <span>
#include <string_view>

#include "ui/Keys.h"

namespace tax1989::testing {

// One key or mouse report as a terminal sends it. `key` is what it is to
// the program: a scan code of an extended key, a click on a cell of the
// page, or nothing (a release, which is no key).
struct KeySequence {
    std::string_view terminal;
    std::string_view name;
    std::string_view bytes;
    enum class Kind { Extended, Click, Nothing } kind = Kind::Extended;
    int scanCode = 0;  // Extended
    int row = 0, column = 0;  // Click

    KeyText key() const {
        if (kind == Kind::Click) return MouseClickKey(row, column);
        return kind == Kind::Extended ? ExtendedKey(scanCode) : KeyText();
    }
};

namespace key_sequences {

using Kind = KeySequence::Kind;
constexpr KeySequence Key(std::string_view terminal, std::string_view name, std::string_view bytes, int scanCode) {
    return {.terminal = terminal, .name = name, .bytes = bytes, .kind = Kind::Extended, .scanCode = scanCode};
}
constexpr KeySequence Click(std::string_view terminal, std::string_view name, std::string_view bytes, int row,
                            int column) {
    return {.terminal = terminal, .name = name, .bytes = bytes, .kind = Kind::Click, .row = row, .column = column};
}
constexpr KeySequence Release(std::string_view terminal, std::string_view name, std::string_view bytes) {
    return {.terminal = terminal, .name = name, .bytes = bytes, .kind = Kind::Nothing};
}

// xterm and the terminals that follow it: cursor keys in both modes,
// modifiers in the second parameter, SGR mouse reports.
inline constexpr KeySequence Xterm[] = {
    Key("xterm", "Up", "\x1b[A", ScanCode::Up),
    Key("xterm", "Down", "\x1b[B", ScanCode::Down),
    Key("xterm", "Right", "\x1b[C", ScanCode::Right),
    Key("xterm", "Left", "\x1b[D", ScanCode::Left),
    Key("xterm", "Home", "\x1b[H", ScanCode::Home),
    Key("xterm", "End", "\x1b[F", ScanCode::End),
    Key("xterm", "Up, application mode", "\x1bOA", ScanCode::Up),
    Key("xterm", "Left, application mode", "\x1bOD", ScanCode::Left),
    Key("xterm", "Home, application mode", "\x1bOH", ScanCode::Home),
    Key("xterm", "Insert", "\x1b[2~", ScanCode::Insert),
    Key("xterm", "Delete", "\x1b[3~", ScanCode::Delete),
    Key("xterm", "PgUp", "\x1b[5~", ScanCode::PageUp),
    Key("xterm", "PgDn", "\x1b[6~", ScanCode::PageDown),
    Key("xterm", "F1", "\x1bOP", ScanCode::F1),
    Key("xterm", "F2", "\x1bOQ", ScanCode::F2),
    Key("xterm", "F3", "\x1bOR", ScanCode::F3),
    Key("xterm", "F4", "\x1bOS", ScanCode::F4),
    Key("xterm", "F5", "\x1b[15~", ScanCode::F5),
    Key("xterm", "F6", "\x1b[17~", ScanCode::F6),
    Key("xterm", "F9", "\x1b[20~", ScanCode::F9),
    Key("xterm", "F10", "\x1b[21~", ScanCode::F10),
    Key("xterm", "Ctrl+Up", "\x1b[1;5A", ScanCode::Up),
    Key("xterm", "Shift+F1", "\x1b[1;2P", ScanCode::F1),
    Key("xterm", "Ctrl+Delete", "\x1b[3;5~", ScanCode::Delete),
    Key("xterm", "Shift+F5", "\x1b[15;2~", ScanCode::F5),
    Key("xterm", "Ctrl+Alt+Shift+Home", "\x1b[1;8H", ScanCode::Home),
    Key("xterm", "Shift+F1, old form", "\x1bO2P", ScanCode::F1),
    Click("xterm", "left press", "\x1b[<0;12;5M", 5, 12),
    Click("xterm", "left press, last cell", "\x1b[<0;80;25M", 25, 80),
    Click("xterm", "Ctrl+left press", "\x1b[<16;3;2M", 2, 3),
    Release("xterm", "left release", "\x1b[<0;12;5m"),
    Key("xterm", "wheel up", "\x1b[<64;3;2M", ScanCode::Up),
    Key("xterm", "wheel down", "\x1b[<65;200;90M", ScanCode::Down),
};

// The VT220: editing keys as numbers, PF1 to PF4 as F1 to F4, no F5, the
// X10 mouse report.
inline constexpr KeySequence Vt220[] = {
    Key("vt220", "Up", "\x1b[A", ScanCode::Up),
    Key("vt220", "Down", "\x1b[B", ScanCode::Down),
    Key("vt220", "Find (Home)", "\x1b[1~", ScanCode::Home),
    Key("vt220", "Insert", "\x1b[2~", ScanCode::Insert),
    Key("vt220", "Remove (Delete)", "\x1b[3~", ScanCode::Delete),
    Key("vt220", "Select (End)", "\x1b[4~", ScanCode::End),
    Key("vt220", "Prev Screen", "\x1b[5~", ScanCode::PageUp),
    Key("vt220", "Next Screen", "\x1b[6~", ScanCode::PageDown),
    Key("vt220", "PF1", "\x1bOP", ScanCode::F1),
    Key("vt220", "PF4", "\x1bOS", ScanCode::F4),
    Key("vt220", "F6", "\x1b[17~", ScanCode::F6),
    Key("vt220", "F7", "\x1b[18~", ScanCode::F7),
    Key("vt220", "F8", "\x1b[19~", ScanCode::F8),
    Key("vt220", "F10", "\x1b[21~", ScanCode::F10),
    Click("vt220", "X10 left press", "\x1b[M ,%", 5, 12),
    Release("vt220", "X10 release", "\x1b[M#,%"),
    Key("vt220", "X10 wheel down", "\x1b[Ma!!", ScanCode::Down),
};

// rxvt: F1 to F5 as numbers, Home and End as 7 and 8, its own modifiers.
inline constexpr KeySequence Rxvt[] = {
    Key("rxvt", "Up", "\x1b[A", ScanCode::Up),
    Key("rxvt", "Shift+Up", "\x1b[a", ScanCode::Up),
    Key("rxvt", "Ctrl+Down", "\x1bOb", ScanCode::Down),
    Key("rxvt", "Shift+Right", "\x1b[c", ScanCode::Right),
    Key("rxvt", "Ctrl+Left", "\x1bOd", ScanCode::Left),
    Key("rxvt", "Home", "\x1b[7~", ScanCode::Home),
    Key("rxvt", "End", "\x1b[8~", ScanCode::End),
    Key("rxvt", "Insert", "\x1b[2~", ScanCode::Insert),
    Key("rxvt", "Delete", "\x1b[3~", ScanCode::Delete),
    Key("rxvt", "PgUp", "\x1b[5~", ScanCode::PageUp),
    Key("rxvt", "PgDn", "\x1b[6~", ScanCode::PageDown),
    Key("rxvt", "F1", "\x1b[11~", ScanCode::F1),
    Key("rxvt", "F2", "\x1b[12~", ScanCode::F2),
    Key("rxvt", "F4", "\x1b[14~", ScanCode::F4),
    Key("rxvt", "F5", "\x1b[15~", ScanCode::F5),
    Key("rxvt", "F10", "\x1b[21~", ScanCode::F10),
    Key("rxvt", "Ctrl+Delete", "\x1b[3^", ScanCode::Delete),
    Key("rxvt", "Shift+Insert", "\x1b[2$", ScanCode::Insert),
    Key("rxvt", "Ctrl+Shift+F3", "\x1b[13@", ScanCode::F3),
    Click("rxvt", "X10 left press", "\x1b[M ,%", 5, 12),
    Click("rxvt", "SGR left press", "\x1b[<0;1;1M", 1, 1),
    Key("rxvt", "X10 wheel up", "\x1b[M`!!", ScanCode::Up),
};

// The Linux console: F1 to F5 as ESC [ [ and a letter; no mouse reports.
inline constexpr KeySequence LinuxConsole[] = {
    Key("linux", "Up", "\x1b[A", ScanCode::Up),          Key("linux", "Right", "\x1b[C", ScanCode::Right),
    Key("linux", "Home", "\x1b[1~", ScanCode::Home),     Key("linux", "Insert", "\x1b[2~", ScanCode::Insert),
    Key("linux", "Delete", "\x1b[3~", ScanCode::Delete), Key("linux", "End", "\x1b[4~", ScanCode::End),
    Key("linux", "PgUp", "\x1b[5~", ScanCode::PageUp),   Key("linux", "PgDn", "\x1b[6~", ScanCode::PageDown),
    Key("linux", "F1", "\x1b[[A", ScanCode::F1),         Key("linux", "F2", "\x1b[[B", ScanCode::F2),
    Key("linux", "F5", "\x1b[[E", ScanCode::F5),         Key("linux", "F6", "\x1b[17~", ScanCode::F6),
    Key("linux", "F10", "\x1b[21~", ScanCode::F10),
};

// tmux and screen: the VT220's editing keys, xterm's function keys and
// modifiers, SGR mouse reports.
inline constexpr KeySequence Tmux[] = {
    Key("tmux", "Up", "\x1b[A", ScanCode::Up),
    Key("tmux", "Down, application mode", "\x1bOB", ScanCode::Down),
    Key("tmux", "Home", "\x1b[1~", ScanCode::Home),
    Key("tmux", "End", "\x1b[4~", ScanCode::End),
    Key("tmux", "Insert", "\x1b[2~", ScanCode::Insert),
    Key("tmux", "Delete", "\x1b[3~", ScanCode::Delete),
    Key("tmux", "PgUp", "\x1b[5~", ScanCode::PageUp),
    Key("tmux", "PgDn", "\x1b[6~", ScanCode::PageDown),
    Key("tmux", "F1", "\x1bOP", ScanCode::F1),
    Key("tmux", "F5", "\x1b[15~", ScanCode::F5),
    Key("tmux", "F8", "\x1b[19~", ScanCode::F8),
    Key("tmux", "Ctrl+Right", "\x1b[1;5C", ScanCode::Right),
    Key("tmux", "Shift+PgDn", "\x1b[6;2~", ScanCode::PageDown),
    Click("tmux", "left press", "\x1b[<0;4;7M", 7, 4),
    Release("tmux", "left release", "\x1b[<0;4;7m"),
    Key("tmux", "wheel up", "\x1b[<64;40;12M", ScanCode::Up),
};

}  // namespace key_sequences

// Every table above, one terminal each.
inline constexpr std::span<const KeySequence> KeySequencesOfTerminals[] = {
    key_sequences::Xterm, key_sequences::Vt220, key_sequences::Rxvt, key_sequences::LinuxConsole, key_sequences::Tmux,
};

}  // namespace tax1989::testing
