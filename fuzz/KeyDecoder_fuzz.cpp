// Fuzzes the key decoder: any bytes at any pace give only well-formed key presses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/CodePage437.h"
#include "terminal/KeyDecoder.h"
#include "ui/Page.h"

namespace {

void CheckKey(const tax1989::KeyText& key) {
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

}  // namespace

// The input is a run of chunks: one byte of timing (the low six bits are the
// milliseconds since the chunk before, the top two a length class), then the
// chunk's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using std::chrono::milliseconds;
    tax1989::KeyDecoder decoder;
    decoder.addKeyString("\x1b[Z", tax1989::ExtendedKey(tax1989::ScanCode::F10));
    decoder.addKeyString("\x1b!Q", tax1989::ExtendedKey(tax1989::ScanCode::Home));
    milliseconds now{0};
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t timing = data[at++];
        now += milliseconds(timing & 0x3F);
        const std::size_t length = std::min<std::size_t>(size - at, std::size_t{1} << (2 * (timing >> 6)));
        if (length == 0) {
            for (const auto& key : decoder.expire(now)) CheckKey(key);
        }
        for (const auto& key : decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), length), now))
            CheckKey(key);
        at += length;
        if (const auto deadline = decoder.deadline(); deadline && *deadline <= now) std::abort();
    }
    for (const auto& key : decoder.expire(now + tax1989::KeyDecoder::EscapeTimeout)) CheckKey(key);
    if (decoder.deadline()) std::abort();
    return 0;
}
