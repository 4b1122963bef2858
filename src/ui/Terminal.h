// The device behind the console: it shows a page and delivers key presses.
#pragma once

#include <cstdint>

#include "ui/Keys.h"
#include "ui/Page.h"

namespace tax1989 {

// What the terminal is asked to show: the visible page, the cursor, and the
// border colour around the text area.
struct Frame {
    const Page* page = nullptr;
    int cursorRow = 1;
    int cursorColumn = 1;  // 1..80; a pending wrap is shown at column 80
    bool cursorVisible = false;
    std::int16_t border = 0;
    bool bell = false;  // ring the bell once the frame stands
};

class Terminal {
public:
    virtual ~Terminal() = default;
    // Makes the terminal show the frame; called only when the program is
    // about to wait for a key, and between title animation steps.
    virtual void present(const Frame& frame) = 0;
    // Waits for the next key press.
    virtual KeyText readKey() = 0;
    // Whether a key press is waiting to be read, without waiting or taking
    // it. A terminal that cannot tell says no.
    virtual bool keyWaiting() { return false; }
};

}  // namespace tax1989
