// Whole writes to a descriptor: the one loop that every writer of the program uses.
#include "ui/Platform.h"

#include <unistd.h>

#include <cerrno>

namespace tax1989 {

bool WriteFully(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = 0;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tax1989
