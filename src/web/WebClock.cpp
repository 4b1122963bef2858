// Pauses through Asyncify.
#include "web/WebClock.h"

#include <emscripten.h>

namespace tax1989 {

void WebClock::pause(std::chrono::milliseconds duration) {
    emscripten_sleep(static_cast<unsigned>(duration.count() < 0 ? 0 : duration.count()));
}

}  // namespace tax1989
