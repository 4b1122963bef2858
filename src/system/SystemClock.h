// The real clock: the local date and time, and real pauses.
#pragma once

#include "system/Clock.h"

namespace tax1989 {

class SystemClock : public Clock {
public:
    DateAndTime now() override;
    void pause(std::chrono::milliseconds duration) override;
};

}  // namespace tax1989
