// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

#include "files/ReturnFiles.h"
#include "help/ErrorRecovery.h"
#include "help/LeaveProgram.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    // Each subsystem attaches its operations here.

    // Return files, failure recovery and leaving: LOAD FILE (10), FILE SAVE
    // (11), ZERO ALL VARIABLES (14), RETURN TO DOS (15) and END (17).
    a.failureHandler = [&state] { recoverFromFailure(state); };
    a.menuActions[10] = [&state] { LoadReturnFile(state); };
    a.menuActions[11] = [&state] { SaveReturnFile(state); };
    a.menuActions[14] = [&state] { ZeroAllValues(state); };
    a.menuActions[15] = [&state] { leaveProgram(state); };
    a.menuActions[17] = [&state] { leaveProgram(state); };
}

}  // namespace tax1989
