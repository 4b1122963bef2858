// The page's terminal: xterm.js in the browser, fed by the frame encoder, read through the key decoder.
#pragma once

#include <deque>
#include <string_view>

#include "terminal/FrameEncoder.h"
#include "terminal/KeyDecoder.h"
#include "ui/Terminal.h"

namespace tax1989 {

// The page's xterm.js at 80 x 25 receives exactly the bytes a pseudo-terminal
// would (the alternate screen, mouse reports on, then the encoder's frames),
// and what it sends back goes through the same key decoder as a tty's input:
// keys, pasted text and mouse reports alike. The page's script keeps the
// bytes typed until the program asks; while it waits, Asyncify hands the
// browser its event loop back, so nothing spins.
class WebTerminal : public Terminal {
public:
    WebTerminal();
    ~WebTerminal() override;
    WebTerminal(const WebTerminal&) = delete;
    WebTerminal& operator=(const WebTerminal&) = delete;

    void present(const Frame& frame) override;
    KeyText readKey() override;
    bool keyWaiting() override;

private:
    // Decodes what the page holds of the input; true when it held any.
    bool takeInput();

    FrameEncoder encoder_;
    KeyDecoder decoder_;
    std::deque<KeyText> keys_;
    int border_ = -1;  // the colour number of the border shown; -1 none yet
};

// Writes bytes to the page's terminal as they are.
void WriteToPage(std::string_view bytes);

}  // namespace tax1989
