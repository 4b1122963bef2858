// Fuzzes the key decoder: any bytes at any pace give only well-formed key presses, and keys cut by a slow link never leak bytes as keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/CodePage437.h"
#include "support/KeySequences.h"
#include "terminal/KeyDecoder.h"
#include "ui/Page.h"

namespace {

using std::chrono::milliseconds;
using tax1989::KeyDecoder;
using tax1989::KeyText;

void CheckKey(const KeyText& key) {
    const bool ordinary = key.size() == 1 && key[0] != '\0';
    const bool extended = key.size() == 2 && key[0] == '\0' && key[1] != '\0';
    // A character beyond ASCII: its code page byte, or '?', then its UTF-8.
    const std::string_view utf8 = std::string_view(key).substr(1);
    const tax1989::Utf8Character character = tax1989::FirstUtf8Character(utf8);
    const bool typed = key.size() > 1 && (static_cast<unsigned char>(key[0]) >= 0x80 || key[0] == '?') &&
                       character.valid && character.length == utf8.size() && character.codePoint >= 0x80 &&
                       tax1989::CharacterKey(character.codePoint) == key;
    const auto click = tax1989::MouseClickOf(key);
    const bool onThePage = click && click->row >= 1 && click->row <= tax1989::PageRows && click->column >= 1 &&
                           click->column <= tax1989::PageColumns;
    if (!ordinary && !extended && !typed && !onThePage) std::abort();
}

// Any bytes: a run of chunks, each one byte of timing (the low six bits are
// the milliseconds since the chunk before, times 16 when the next bit is
// set; the top bit makes the chunk four times longer), then its bytes.
void FeedAnyBytes(std::span<const std::uint8_t> data) {
    KeyDecoder decoder;
    decoder.addKeyString("\x1b[Z", tax1989::ExtendedKey(tax1989::ScanCode::F10));
    decoder.addKeyString("\x1b!Q", tax1989::ExtendedKey(tax1989::ScanCode::Home));
    milliseconds now{0};
    std::size_t at = 0;
    while (at < data.size()) {
        const std::uint8_t timing = data[at++];
        now += milliseconds((timing & 0x3F) * ((timing & 0x40) ? 16 : 1));
        const std::size_t length = std::min<std::size_t>(data.size() - at, (timing & 0x80) ? 4 : 1);
        if (length == 0) {
            for (const auto& key : decoder.expire(now)) CheckKey(key);
        }
        const std::string_view bytes(reinterpret_cast<const char*>(data.data() + at), length);
        for (const auto& key : decoder.feed(bytes, now)) CheckKey(key);
        at += length;
        if (const auto deadline = decoder.deadline(); deadline && *deadline <= now) std::abort();
    }
    for (const auto& key : decoder.expire(now + KeyDecoder::SequenceTimeout)) CheckKey(key);
    if (decoder.deadline()) std::abort();
}

// A key typed as itself, one to four bytes.
struct Typed {
    std::string_view bytes;
    KeyText key;
};

std::vector<Typed> TypedKeys() {
    using tax1989::OrdinaryKey;
    return {
        {"a", OrdinaryKey('a')},
        {"7", OrdinaryKey('7')},
        {"[", OrdinaryKey('[')},
        {"O", OrdinaryKey('O')},
        {"~", OrdinaryKey('~')},
        {";", OrdinaryKey(';')},
        {"\r", OrdinaryKey('\r')},
        {"\t", OrdinaryKey('\t')},
        {"\x7f", OrdinaryKey('\b')},
        {"\x03", OrdinaryKey('\x03')},
        {"\xc3\xa9", tax1989::CharacterKey(0xE9)},
        {"\xe2\x82\xac", tax1989::CharacterKey(0x20AC)},
        {"\xf0\x9f\x98\x80", tax1989::CharacterKey(0x1F600)},
        {"\x1b", OrdinaryKey('\x1b')},  // the Esc key, alone
    };
}

constexpr std::array<milliseconds, 10> Gaps = {
    milliseconds(0),   milliseconds(10),  milliseconds(24),  milliseconds(25),  milliseconds(40),
    milliseconds(100), milliseconds(250), milliseconds(499), milliseconds(500), milliseconds(1500),
};

// One token of the stream: its bytes, where they are cut, and what the
// decoder may make of it.
struct Token {
    std::string_view bytes;
    KeyText key;  // empty: no key (a release)
    std::size_t cut = 0;  // 0: whole; else the bytes before the cut come `gap` earlier
    milliseconds gap{0};
    milliseconds before{0};  // since the token before
    bool sequence = false;  // an escape sequence, not a key typed as itself

    // Whether the decoder must give exactly the key: the cut is within the
    // timeout that applies there.
    bool whole() const {
        if (cut == 0) return true;
        const milliseconds timeout =
            cut == 1 && bytes[0] == '\x1b' ? KeyDecoder::EscapeTimeout : KeyDecoder::SequenceTimeout;
        return gap < timeout;
    }
};

// Tokens of one terminal's sequences and of typed keys, cut and spaced as
// the input says: three bytes a token (which, where it is cut and how long
// each gap is). A tail that comes longer than SequenceTimeout after a lone
// ESC is typing of its own, which no decoder could tell apart, so no cut
// after an ESC is that long; nor does a key follow the Esc key that soon.
void FeedKeysInPieces(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return;
    const auto& terminals = tax1989::testing::KeySequencesOfTerminals;
    const std::span<const tax1989::testing::KeySequence> terminal = terminals[data[0] % std::size(terminals)];
    const bool described = (data[0] / std::size(terminals)) % 2 == 1;
    const std::vector<Typed> typed = TypedKeys();
    std::vector<Token> tokens;
    for (std::size_t at = 1; at + 2 < data.size(); at += 3) {
        const std::size_t choice = data[at] % (terminal.size() + typed.size());
        Token token;
        if (choice < terminal.size()) {
            token.bytes = terminal[choice].bytes;
            token.key = terminal[choice].key();
            token.sequence = true;
        } else {
            token.bytes = typed[choice - terminal.size()].bytes;
            token.key = typed[choice - terminal.size()].key;
        }
        token.cut = data[at + 1] % token.bytes.size();
        token.gap = Gaps[(data[at + 1] / 8) % Gaps.size()];
        if (token.cut == 1 && token.bytes[0] == '\x1b' && token.gap >= KeyDecoder::SequenceTimeout)
            token.gap = KeyDecoder::SequenceTimeout - milliseconds(1);
        token.before = Gaps[data[at + 2] % Gaps.size()];
        if (!tokens.empty() && tokens.back().bytes == "\x1b" && token.before < KeyDecoder::SequenceTimeout)
            token.before = KeyDecoder::SequenceTimeout;
        tokens.push_back(token);
    }

    KeyDecoder decoder;
    if (described)
        for (const auto& sequence : terminal)
            if (sequence.kind == tax1989::testing::KeySequence::Kind::Extended)
                decoder.addKeyString(sequence.bytes, sequence.key());
    const KeyText escape = tax1989::OrdinaryKey('\x1b');
    std::vector<KeyText> keys;
    milliseconds now{1000};
    // An Esc key may still come: the lone ESC before, or this token's own
    // ESC cut from its tail for longer than the Esc key's timeout.
    bool escapeDue = false;
    // The bytes of one piece of token k arrive, as the read loop gives them
    // (it wakes at a deadline that comes before them). What comes out is
    // the Esc that was due, then at most token k's own key once its last
    // byte is in: a byte of a sequence given as a key of its own shows here.
    const auto arrive = [&](const Token& token, std::string_view bytes, milliseconds at, bool last) {
        std::vector<KeyText> given;
        if (const auto deadline = decoder.deadline(); deadline && *deadline <= at) given = decoder.expire(*deadline);
        for (KeyText& key : decoder.feed(bytes, at)) given.push_back(key);
        std::size_t next = 0;
        if (next < given.size() && given[next] == escape && escapeDue) ++next;
        escapeDue = false;
        if (next < given.size() && last && !token.key.empty() && given[next] == token.key) ++next;
        if (next != given.size()) std::abort();
        keys.insert(keys.end(), given.begin(), given.end());
    };
    for (const Token& token : tokens) {
        now += token.before;
        if (token.cut == 0) {
            arrive(token, token.bytes, now, true);
        } else {
            arrive(token, token.bytes.substr(0, token.cut), now, false);
            now += token.gap;
            escapeDue = token.sequence && token.cut == 1 && token.gap >= KeyDecoder::EscapeTimeout;
            arrive(token, token.bytes.substr(token.cut), now, true);
        }
        escapeDue = token.bytes == "\x1b";
    }
    for (KeyText& key : decoder.expire(now + KeyDecoder::SequenceTimeout)) {
        if (key != escape || !escapeDue) std::abort();
        escapeDue = false;
        keys.push_back(key);
    }
    for (const KeyText& key : keys) CheckKey(key);

    // With every cut within its timeout, exactly the tokens' keys.
    bool whole = true;
    std::vector<KeyText> expected;
    for (const Token& token : tokens) {
        whole = whole && token.whole();
        if (!token.key.empty()) expected.push_back(token.key);
    }
    if (whole && keys != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    FeedAnyBytes(input);
    FeedKeysInPieces(input);
    return 0;
}
