// The page's terminal: frames to xterm.js, and its input waited for through Asyncify.
#include "web/WebTerminal.h"

#include <emscripten.h>

#include <chrono>
#include <string>

namespace tax1989 {

namespace {

// The page's own script (page.js) keeps the terminal and the bytes typed on
// it; these are its doors.
EM_JS(void, tax1989_page_write, (const char* bytes, int length),
      { Module.tax1989Page.write(HEAPU8.slice(bytes, bytes + length)); });
EM_JS(int, tax1989_page_take, (char* buffer, int capacity),
      { return Module.tax1989Page.take(HEAPU8.subarray(buffer, buffer + capacity)); });
// The colour of the frame around the screen, as the page's CSS paints it.
EM_JS(void, tax1989_page_border, (int colour), { Module.tax1989Page.border(colour); });
// Resolves once input is there, or after the milliseconds given (-1: never).
EM_ASYNC_JS(void, tax1989_page_wait, (int milliseconds), { await Module.tax1989Page.wait(milliseconds); });

constexpr std::string_view EnterSequence = "\x1b[?1049h";
constexpr std::string_view LeaveSequence = "\x1b[0m\x1b[?25h\x1b[?1049l";
// Button presses and the wheel (1000), reported in the SGR form (1006).
constexpr std::string_view MouseOnSequence = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOffSequence = "\x1b[?1006l\x1b[?1000l";

KeyDecoder::Milliseconds Now() {
    return std::chrono::duration_cast<KeyDecoder::Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

void WriteToPage(std::string_view bytes) {
    if (!bytes.empty()) tax1989_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

// xterm.js shows 16 colours and erases in the current background.
WebTerminal::WebTerminal() : encoder_(16, true) {
    WriteToPage(EnterSequence);
    WriteToPage(MouseOnSequence);
}

WebTerminal::~WebTerminal() {
    WriteToPage(MouseOffSequence);
    WriteToPage(LeaveSequence);
}

void WebTerminal::present(const Frame& frame) {
    if (frame.page == nullptr) return;
    WriteToPage(encoder_.encode(frame, TerminalSize{}));
    if (frame.bell) WriteToPage("\a");
    // The terminal is exactly the page's size: the border is the page's
    // margin around it, as on a larger terminal.
    const int border = frame.border & 15;
    if (border != border_) {
        border_ = border;
        tax1989_page_border(border);
    }
}

bool WebTerminal::takeInput() {
    char buffer[256];
    bool any = false;
    for (;;) {
        const int count = tax1989_page_take(buffer, sizeof buffer);
        if (count <= 0) break;
        any = true;
        for (KeyText& key : decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), Now()))
            keys_.push_back(std::move(key));
    }
    for (KeyText& key : decoder_.expire(Now())) keys_.push_back(std::move(key));
    return any;
}

KeyText WebTerminal::readKey() {
    for (;;) {
        takeInput();
        if (!keys_.empty()) {
            KeyText key = std::move(keys_.front());
            keys_.pop_front();
            return key;
        }
        int timeout = -1;
        if (const auto deadline = decoder_.deadline())
            timeout = static_cast<int>(std::max<long long>(0, (*deadline - Now()).count()) + 1);
        tax1989_page_wait(timeout);
    }
}

bool WebTerminal::keyWaiting() {
    if (keys_.empty()) takeInput();
    return !keys_.empty();
}

}  // namespace tax1989
