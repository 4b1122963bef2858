// The date and time as the program reads them, and the pause that paces the title animation.
#pragma once

#include <chrono>

namespace tax1989 {

struct DateAndTime {
    int month = 1, day = 1, year = 1990;
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateAndTime now() = 0;
    // Paces the title animation; tests make it a no-op.
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace tax1989
