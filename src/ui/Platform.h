// The outside world as the program reaches it: terminal, printer device and clock.
#pragma once

#include "system/Clock.h"
#include "system/PrinterDevice.h"
#include "ui/Terminal.h"

namespace tax1989 {

struct Platform {
    Terminal& terminal;
    PrinterDevice& printer;
    Clock& clock;
};

}  // namespace tax1989
