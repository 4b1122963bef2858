// The local date and time to the hundredth of a second, and sleeping pauses.
#include "system/SystemClock.h"

#include <ctime>
#include <thread>

namespace tax1989 {

// Takes local calendar fields and hundredths from a single system clock reading, so both belong to
// the same instant; a pause blocks the calling thread.
DateAndTime SystemClock::now() {
    using namespace std::chrono;
    const auto time = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = time - system_clock::from_time_t(seconds);
    // Integer division drops the last digit: 987 ms gives 98.
    const auto hundredths = duration_cast<milliseconds>(sinceSecond).count() / 10;
    // The clamp matters where to_time_t rounds up: the remainder is then negative, so -300 ms
    // gives -30, stored as 0.
    return DateAndTime{.month = local.tm_mon + 1,
                       .day = local.tm_mday,
                       .year = local.tm_year + 1900,
                       .hours = local.tm_hour,
                       .minutes = local.tm_min,
                       .seconds = local.tm_sec,
                       .hundredths = static_cast<int>(hundredths < 0    ? 0
                                                      : hundredths > 99 ? 99
                                                                        : hundredths)};
}

// May sleep longer than asked; zero or less does not wait.
void SystemClock::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace tax1989
