// The whole program put together: which subsystem fills which attachment point.
#include "app/Assembly.h"

namespace tax1989 {

void AttachEverything(ProgramState& state) {
    Attachments& a = state.attachments;
    (void)a;
    // Each subsystem attaches its operations here.
}

}  // namespace tax1989
