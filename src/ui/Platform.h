// The outside world as the program reaches it: terminal, printer device, clock, and whole writes.
#pragma once

#include <chrono>
#include <string_view>

#include "ui/Terminal.h"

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

// The byte stream of the printer. Every operation raises ActionFailure when
// the printer is not ready; what was written before stays written.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual void open() = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
};

// Writes every byte to the descriptor, going on after EINTR and partial
// writes. A descriptor opened without blocking that takes nothing is waited
// for in poll, for at most the patience since it last took a byte. False
// when a write fails or takes nothing (errno then tells why: 0 for a write
// that took nothing, ETIMEDOUT once the patience has run out, ECANCELED
// once waits are abandoned). Safe in a signal handler.
bool WriteFully(int descriptor, std::string_view bytes,
                std::chrono::milliseconds patience = std::chrono::milliseconds::zero());

// From now on WriteFully waits for no descriptor: one that is waiting gives
// up within a few hundredths of a second. For a program that is ending.
// Safe in a signal handler.
void AbandonWaits();
bool WaitsAbandoned();

struct Platform {
    Terminal& terminal;
    PrinterDevice& printer;
    Clock& clock;
};

}  // namespace tax1989
