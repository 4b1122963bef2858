// The key decoder: escape sequences of the common terminals, Alt keys, UTF-8 and the escape timeout.
#include "terminal/KeyDecoder.h"

#include "ui/Page.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace tax1989 {

namespace {

// Escape sequences and known strings are never longer than this; a longer
// one is still read to its end, then dropped.
constexpr std::size_t LongestSequence = 32;

constexpr unsigned char Escape = 0x1B;

// PC keyboard scan codes of the letters, 'a' to 'z', as Alt delivers them.
constexpr std::array<int, 26> LetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n..z
};

// Alt with a digit: '1' to '9' give 120 to 128, '0' gives 129.
int DigitScanCode(unsigned char digit) { return digit == '0' ? 129 : 120 + (digit - '1'); }

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::optional<KeyText> AltKey(unsigned char c) {
    if (IsDigit(c)) return ExtendedKey(DigitScanCode(c));
    if (IsLetter(c)) return ExtendedKey(LetterScanCodes[static_cast<std::size_t>((c | 0x20) - 'a')]);
    return std::nullopt;
}

// Final bytes shared by CSI and SS3: cursor keys, Home, End and F1 to F4;
// lower case a to d are rxvt's shifted (CSI) and controlled (SS3) arrows.
std::optional<KeyText> CursorKey(unsigned char final) {
    switch (final) {
    case 'A':
    case 'a': return ExtendedKey(ScanCode::Up);
    case 'B':
    case 'b': return ExtendedKey(ScanCode::Down);
    case 'C':
    case 'c': return ExtendedKey(ScanCode::Right);
    case 'D':
    case 'd': return ExtendedKey(ScanCode::Left);
    case 'H': return ExtendedKey(ScanCode::Home);
    case 'F': return ExtendedKey(ScanCode::End);
    case 'P': return ExtendedKey(ScanCode::F1);
    case 'Q': return ExtendedKey(ScanCode::F2);
    case 'R': return ExtendedKey(ScanCode::F3);
    case 'S': return ExtendedKey(ScanCode::F4);
    default: return std::nullopt;
    }
}

// "ESC [ n ~" (VT220 and xterm), with "^", "$" and "@" for rxvt's modifiers.
std::optional<KeyText> NumberedKey(int number) {
    switch (number) {
    case 1:
    case 7: return ExtendedKey(ScanCode::Home);
    case 2: return ExtendedKey(ScanCode::Insert);
    case 3: return ExtendedKey(ScanCode::Delete);
    case 4:
    case 8: return ExtendedKey(ScanCode::End);
    case 5: return ExtendedKey(ScanCode::PageUp);
    case 6: return ExtendedKey(ScanCode::PageDown);
    case 11: return ExtendedKey(ScanCode::F1);
    case 12: return ExtendedKey(ScanCode::F2);
    case 13: return ExtendedKey(ScanCode::F3);
    case 14: return ExtendedKey(ScanCode::F4);
    case 15: return ExtendedKey(ScanCode::F5);
    case 17: return ExtendedKey(ScanCode::F6);
    case 18: return ExtendedKey(ScanCode::F7);
    case 19: return ExtendedKey(ScanCode::F8);
    case 20: return ExtendedKey(ScanCode::F9);
    case 21: return ExtendedKey(ScanCode::F10);
    default: return std::nullopt;
    }
}

// A complete CSI: the parameters, then the final byte. Modifiers (a second
// parameter) do not change the key.
std::optional<KeyText> ControlSequenceKey(std::string_view parameters, unsigned char final) {
    if (!parameters.empty() && parameters[0] >= '<' && parameters[0] <= '?') return std::nullopt;  // private
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        int number = 0;
        const auto end = parameters.data() + std::min(parameters.find(';'), parameters.size());
        if (std::from_chars(parameters.data(), end, number).ptr != end) return std::nullopt;
        return NumberedKey(number);
    }
    return CursorKey(final);
}

// A complete SS3: the keypad in application mode besides the cursor keys.
std::optional<KeyText> SingleShiftKey(unsigned char final) {
    constexpr std::string_view Keypad = "*+,-./0123456789";  // 'j' to 'y'
    if (final >= 'j' && final <= 'y') return OrdinaryKey(Keypad[final - 'j']);
    if (final == 'M') return OrdinaryKey('\r');
    if (final == 'X') return OrdinaryKey('=');
    return CursorKey(final);
}

// A mouse report: the button code (low two bits the button, 32 motion, 64
// the wheel; 4, 8 and 16 the modifiers, which change nothing) and the cell.
std::optional<KeyText> MouseKey(int button, int column, int row, bool press) {
    constexpr int Motion = 32, Wheel = 64, ButtonBits = 3;
    if (!press || (button & Motion)) return std::nullopt;
    if (button & Wheel) {
        if ((button & ButtonBits) == 0) return ExtendedKey(ScanCode::Up);
        if ((button & ButtonBits) == 1) return ExtendedKey(ScanCode::Down);
        return std::nullopt;
    }
    // The page stands at the top left of the terminal, whatever its size.
    if ((button & ButtonBits) != 0 || row < 1 || row > PageRows || column < 1 || column > PageColumns)
        return std::nullopt;
    return MouseClickKey(row, column);
}

// "< b ; x ; y" and the final byte: M a press, m a release.
std::optional<KeyText> SgrMouseKey(std::string_view parameters, unsigned char final) {
    int numbers[3] = {};
    const char* at = parameters.data() + 1;
    const char* const end = parameters.data() + parameters.size();
    for (int k = 0; k < 3; ++k) {
        const auto [next, error] = std::from_chars(at, end, numbers[k]);
        if (error != std::errc{} || (k < 2 ? next == end || *next != ';' : next != end)) return std::nullopt;
        at = next + (k < 2 ? 1 : 0);
    }
    return MouseKey(numbers[0], numbers[1], numbers[2], final == 'M');
}

bool IsParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

void KeyDecoder::addKeyString(std::string_view bytes, const KeyText& key) {
    if (bytes.size() < 2 || bytes.size() > LongestSequence || static_cast<unsigned char>(bytes[0]) != Escape) return;
    for (auto& [known, knownKeyText] : knownStrings_) {
        if (known == bytes) {
            knownKeyText = key;
            return;
        }
    }
    knownStrings_.emplace_back(bytes, key);
}

const KeyText* KeyDecoder::knownKey() const {
    for (const auto& [known, key] : knownStrings_)
        if (known == sequence_) return &key;
    return nullptr;
}

bool KeyDecoder::isKnownPrefix() const {
    return std::any_of(knownStrings_.begin(), knownStrings_.end(), [this](const auto& entry) {
        return entry.first.size() > sequence_.size() && entry.first.starts_with(sequence_);
    });
}

std::optional<KeyDecoder::Milliseconds> KeyDecoder::deadline() const {
    if (state_ == State::Ground || timedOut_) return std::nullopt;
    return lastByte_ + (state_ == State::Escape ? EscapeTimeout : SequenceTimeout);
}

std::vector<KeyText> KeyDecoder::expire(Milliseconds now) {
    std::vector<KeyText> keys;
    const std::optional<Milliseconds> due = deadline();
    if (!due || now < *due) return keys;
    if (state_ == State::Escape) {
        keys.push_back(OrdinaryKey('\x1b'));
        escapeKeyAt_ = lastByte_;
        state_ = State::Ground;
    } else if (state_ == State::Utf8) {
        // Its continuation bytes, should they come, are dropped as strays.
        state_ = State::Ground;
    } else {
        timedOut_ = true;
    }
    return keys;
}

std::vector<KeyText> KeyDecoder::feed(std::string_view bytes, Milliseconds now) {
    std::vector<KeyText> keys = expire(now);
    if (bytes.empty()) return keys;
    now_ = now;
    for (char byte : bytes) take(static_cast<unsigned char>(byte), keys);
    lastByte_ = now;
    return keys;
}

void KeyDecoder::finish(const std::optional<KeyText>& key, std::vector<KeyText>& keys) {
    if (key && !unusable_ && !timedOut_) keys.push_back(*key);
    state_ = State::Ground;
}

void KeyDecoder::take(unsigned char byte, std::vector<KeyText>& keys) {
    switch (state_) {
    case State::Ground: takeGround(byte, keys); return;
    case State::Utf8:
        if ((byte & 0xC0) == 0x80) {
            codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
            if (--continuationBytes_ > 0) return;
            state_ = State::Ground;
            constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
            const bool valid = codePoint_ >= Smallest[static_cast<std::size_t>(utf8Length_)] &&
                               codePoint_ <= 0x10FFFF && !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
            // The C1 controls are no characters anyone types.
            if (valid && codePoint_ >= 0xA0) keys.push_back(CharacterKey(codePoint_));
            return;
        }
        // A character cut short is dropped; the byte starts afresh.
        state_ = State::Ground;
        takeGround(byte, keys);
        return;
    default: takeInSequence(byte, keys); return;
    }
}

void KeyDecoder::beginSequence(std::string_view bytes, State state, bool timedOut) {
    state_ = state;
    sequence_.assign(bytes);
    parameters_.clear();
    unusable_ = false;
    timedOut_ = timedOut;
}

void KeyDecoder::takeGround(unsigned char byte, std::vector<KeyText>& keys) {
    const std::optional<Milliseconds> escapeKeyAt = std::exchange(escapeKeyAt_, std::nullopt);
    if (escapeKeyAt && now_ < *escapeKeyAt + SequenceTimeout && (byte == '[' || byte == 'O')) {
        // The Esc key was a sequence's ESC that came alone: its tail is dropped.
        beginSequence(byte == '[' ? "\x1b[" : "\x1bO", byte == '[' ? State::ControlSequence : State::SingleShift, true);
    } else if (byte == Escape) {
        beginSequence("\x1b", State::Escape, false);
    } else if (byte == 0x7F || byte == 0x08) {
        keys.push_back(OrdinaryKey('\b'));
    } else if (byte == '\r' || byte == '\n') {
        keys.push_back(OrdinaryKey('\r'));
    } else if (byte == 0) {
        // NUL would read as the start of an extended key.
    } else if (byte < 0x80) {
        keys.push_back(OrdinaryKey(static_cast<char>(byte)));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        state_ = State::Utf8;
        utf8Length_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        continuationBytes_ = utf8Length_ - 1;
        codePoint_ = byte & (byte < 0xE0 ? 0x1F : byte < 0xF0 ? 0x0F : 0x07);
    }
    // Stray continuation bytes and bytes that never start UTF-8 are dropped.
}

void KeyDecoder::takeInSequence(unsigned char byte, std::vector<KeyText>& keys) {
    if (sequence_.size() < LongestSequence)
        sequence_ += static_cast<char>(byte);
    else
        unusable_ = true;
    if (!unusable_ && !timedOut_) {
        if (const KeyText* key = knownKey()) {
            keys.push_back(*key);
            state_ = State::Ground;
            return;
        }
    }
    switch (state_) {
    case State::Escape: takeEscape(byte, keys); return;
    case State::ControlSequence: takeControlSequence(byte, keys); return;
    case State::LegacyMouse: takeLegacyMouse(byte, keys); return;
    case State::SingleShift: takeSingleShift(byte, keys); return;
    case State::LinuxFunction: takeLinuxFunction(byte, keys); return;
    case State::KnownString: takeKnownString(byte, keys); return;
    default: return;
    }
}

// A byte that cannot continue the form: the sequence so far is dropped,
// unless it leads towards a known string. With retake the byte is no part of
// the sequence: an ESC starts afresh, and after a timeout any such byte is
// a key of its own (the sequence ended long before it).
void KeyDecoder::dropUnknown(unsigned char byte, bool retake, std::vector<KeyText>& keys) {
    if (!unusable_ && isKnownPrefix()) {
        state_ = State::KnownString;
        return;
    }
    state_ = State::Ground;
    if (retake && (byte == Escape || timedOut_)) takeGround(byte, keys);
}

void KeyDecoder::takeEscape(unsigned char byte, std::vector<KeyText>& keys) {
    if (byte == '[') {
        state_ = State::ControlSequence;
    } else if (byte == 'O') {
        state_ = State::SingleShift;
    } else if (byte == Escape) {
        if (isKnownPrefix()) {
            state_ = State::KnownString;
            return;
        }
        keys.push_back(OrdinaryKey('\x1b'));
        sequence_.assign(1, '\x1b');
    } else if (const auto alt = AltKey(byte)) {
        if (isKnownPrefix()) {
            state_ = State::KnownString;
            return;
        }
        finish(alt, keys);
    } else if (isKnownPrefix()) {
        state_ = State::KnownString;
    } else {
        // No key begins so: the Esc key, then whatever key the byte is.
        keys.push_back(OrdinaryKey('\x1b'));
        state_ = State::Ground;
        takeGround(byte, keys);
    }
}

void KeyDecoder::takeControlSequence(unsigned char byte, std::vector<KeyText>& keys) {
    if (sequence_ == "\x1b[[") {
        state_ = State::LinuxFunction;
    } else if (IsParameterByte(byte)) {
        if (parameters_.size() < LongestSequence) parameters_ += static_cast<char>(byte);
    } else if (byte == '$' && !parameters_.empty() && IsDigit(static_cast<unsigned char>(parameters_[0]))) {
        // rxvt's Shift with an editing key, "ESC [ 2 $": here '$' ends the sequence.
        finish(ControlSequenceKey(parameters_, byte), keys);
    } else if (IsIntermediateByte(byte)) {
        unusable_ = true;
    } else if (byte == 'M' && parameters_.empty() && !unusable_) {
        state_ = State::LegacyMouse;  // three bytes follow
        parameters_.clear();
    } else if ((byte == 'M' || byte == 'm') && parameters_.starts_with('<')) {
        finish(SgrMouseKey(parameters_, byte), keys);
    } else if (IsFinalByte(byte)) {
        finishOnFinal(byte, ControlSequenceKey(parameters_, byte), keys);
    } else {
        dropUnknown(byte, true, keys);
    }
}

void KeyDecoder::finishOnFinal(unsigned char byte, const std::optional<KeyText>& key, std::vector<KeyText>& keys) {
    if (key && !unusable_)
        finish(key, keys);
    else
        dropUnknown(byte, false, keys);
}

void KeyDecoder::takeLegacyMouse(unsigned char byte, std::vector<KeyText>& keys) {
    // Each byte is 32 more than the number: button (3 a release), column, row.
    parameters_ += static_cast<char>(byte);
    if (parameters_.size() == 3) {
        const auto number = [this](std::size_t k) { return static_cast<unsigned char>(parameters_[k]) - 32; };
        const bool release = (number(0) & 3) == 3 && !(number(0) & 64);
        finish(MouseKey(number(0), number(1), number(2), !release), keys);
    }
}

void KeyDecoder::takeSingleShift(unsigned char byte, std::vector<KeyText>& keys) {
    if (IsParameterByte(byte)) {
        // xterm's old modified forms, "ESC O 5 P".
    } else if (IsFinalByte(byte)) {
        finishOnFinal(byte, SingleShiftKey(byte), keys);
    } else {
        dropUnknown(byte, true, keys);
    }
}

void KeyDecoder::takeLinuxFunction(unsigned char byte, std::vector<KeyText>& keys) {
    if (byte >= 'A' && byte <= 'E')
        finish(ExtendedKey(ScanCode::F1 + (byte - 'A')), keys);
    else
        dropUnknown(byte, !IsFinalByte(byte), keys);
}

void KeyDecoder::takeKnownString(unsigned char byte, std::vector<KeyText>& keys) {
    if (!unusable_ && isKnownPrefix()) return;
    // A known string that timed out ends here, its last byte dropped with it.
    const bool ended = !unusable_ && knownKey() != nullptr;
    state_ = State::Ground;
    if (!ended && (byte == Escape || timedOut_)) takeGround(byte, keys);
}

}  // namespace tax1989
