// The page's clock: the browser's local time, and pauses that give the page its event loop.
#pragma once

#include "system/SystemClock.h"

namespace tax1989 {

// A pause in a page must not spin: it sleeps through Asyncify, and keys typed
// meanwhile are there when it ends.
class WebClock : public Clock {
public:
    DateAndTime now() override { return system_.now(); }
    void pause(std::chrono::milliseconds duration) override;

private:
    SystemClock system_;
};

}  // namespace tax1989
