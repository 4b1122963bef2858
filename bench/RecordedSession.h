// The whole program run on a recording terminal, for the benchmarks that count each frame's bytes.
#pragma once

#include <cstddef>

#include "app/Assembly.h"
#include "support/ScriptedTerminal.h"
#include "support/TestProgram.h"
#include "ui/Program.h"
#include "ui/RunProgram.h"

namespace tax1989 {

// Runs the program until the terminal's keys are used up, with a fixed clock
// (no title pacing) and a capturing printer.
inline void RunRecordedSession(RecordingTerminal& terminal) {
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state{platform};
    AttachEverything(state);
    try {
        runProgram(state);
    } catch (const ScriptEnded&) {}
}

// The frame a key's event stands for: the last one presented after `keysRead`
// keys were read, before the next was (0 when none was).
inline std::size_t LastFrameAfter(const RecordingTerminal& terminal, int keysRead) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < terminal.frames.size(); ++i)
        if (terminal.frames[i]->keysRead == keysRead) found = i;
    return found;
}

}  // namespace tax1989
