// Bytes typed at a terminal turned into the key presses of the PC keyboard.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Keys.h"

namespace tax1989 {

// Pure: bytes and the time they arrived go in, KeyText comes out. Every key
// it delivers is one nonzero character, a character from 128 up or '?'
// followed by one valid UTF-8 character beyond ASCII, a 0 followed by a
// nonzero scan code, or a click on a cell of the page (MouseClickKey).
//
// - Characters as themselves; Enter as 13 (from CR or LF), Backspace as 8
//   (from DEL or BS), Tab as 9, other control characters as themselves; NUL
//   is dropped.
// - Cursor, editing and function keys in their xterm (CSI and SS3), VT220
//   ("ESC [ n ~"), rxvt and Linux console forms, with any modifiers, as the
//   PC scan code of the plain key.
// - ESC followed by a letter or digit as Alt with that key (Alt+X gives 0, 45);
//   followed by any other byte that begins no sequence, as Esc and then the
//   key that byte is (Esc then Enter is Esc, Enter).
// - ESC alone as Esc once EscapeTimeout has passed with nothing after it.
// - UTF-8 characters as CharacterKey gives them: the code page 437 byte
//   ('?' where there is none), then the character's UTF-8.
// - Mouse reports in the SGR form ("ESC [ < b ; x ; y M", as asked for by
//   modes 1000 and 1006) and the older "ESC [ M b x y": a left press on a
//   cell of the page as MouseClickKey, the wheel as Up and Down; releases,
//   drags, other buttons and presses outside the page are dropped.
// - A sequence it does not know is dropped whole, never typed as characters.
//
// A link may deliver a sequence in pieces with gaps between them. Once more
// than the ESC has come ("ESC [", "ESC O", a mouse report, a known string,
// the lead byte of UTF-8), the rest is waited for SequenceTimeout after the
// latest byte. A sequence still unfinished then is dropped, and so is every
// byte of it that comes later, up to its final byte: a late tail never
// becomes keys. When the ESC itself stood alone for EscapeTimeout it was the
// Esc key; a "[" or "O" within SequenceTimeout of it is taken for the tail
// of a sequence cut after its ESC and dropped the same way.
class KeyDecoder {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds EscapeTimeout{25};
    static constexpr Milliseconds SequenceTimeout{500};

    // A key string the terminal's description reports (terminfo's kf1,
    // kcuu1, ...): recognised as the key from then on, before the built-in
    // forms. Strings that do not start with ESC are ignored.
    void addKeyString(std::string_view bytes, const KeyText& key);

    // The keys completed by bytes that arrived at `now`. Input left pending
    // from longer ago than the timeout is settled first.
    std::vector<KeyText> feed(std::string_view bytes, Milliseconds now);

    // Settles pending input whose timeout has passed: a lone ESC becomes Esc,
    // a character cut short is dropped, and an unfinished sequence is marked
    // to be dropped with the rest of it.
    std::vector<KeyText> expire(Milliseconds now);

    // When the pending input times out, or nothing when nothing pending
    // waits for a time (none, or a sequence that already timed out and is
    // dropped whenever the rest comes).
    std::optional<Milliseconds> deadline() const;

private:
    enum class State { Ground, Escape, ControlSequence, SingleShift, LinuxFunction, KnownString, Utf8, LegacyMouse };

    void take(unsigned char byte, std::vector<KeyText>& keys);
    void takeInSequence(unsigned char byte, std::vector<KeyText>& keys);
    void takeGround(unsigned char byte, std::vector<KeyText>& keys);
    void beginSequence(std::string_view bytes, State state, bool timedOut);
    // One for each state of an escape sequence, after takeInSequence has
    // looked for a known string.
    void takeEscape(unsigned char byte, std::vector<KeyText>& keys);
    void takeControlSequence(unsigned char byte, std::vector<KeyText>& keys);
    void takeLegacyMouse(unsigned char byte, std::vector<KeyText>& keys);
    void takeSingleShift(unsigned char byte, std::vector<KeyText>& keys);
    void takeLinuxFunction(unsigned char byte, std::vector<KeyText>& keys);
    void takeKnownString(unsigned char byte, std::vector<KeyText>& keys);
    void dropUnknown(unsigned char byte, bool retake, std::vector<KeyText>& keys);
    // A sequence's final byte: its key, or the sequence dropped when it is none the program knows.
    void finishOnFinal(unsigned char byte, const std::optional<KeyText>& key, std::vector<KeyText>& keys);
    void finish(const std::optional<KeyText>& key, std::vector<KeyText>& keys);
    bool isKnownPrefix() const;
    const KeyText* knownKey() const;

    std::vector<std::pair<std::string, KeyText>> knownStrings_;

    State state_ = State::Ground;
    // The bytes of the escape sequence so far (bounded), and its parameters.
    std::string sequence_;
    std::string parameters_;
    bool unusable_ = false;  // too long, or a form no key uses
    // The sequence timed out: it is read to its end and dropped.
    bool timedOut_ = false;
    // When the last lone ESC became the Esc key, while a "[" or "O" right
    // after it would still be the tail of a sequence cut after its ESC.
    std::optional<Milliseconds> escapeKeyAt_;
    Milliseconds now_{0};  // when the bytes being taken arrived
    char32_t codePoint_ = 0;
    int continuationBytes_ = 0;
    int utf8Length_ = 0;
    Milliseconds lastByte_{0};
};

}  // namespace tax1989
