// Standard output, standard error and the environment: the descriptors and the variables, behind plain calls.
#include "system/StandardStreams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "system/WriteFully.h"

namespace tax1989 {

std::string WriteStandardOutput(std::string_view bytes) {
    if (WriteFully(STDOUT_FILENO, bytes)) return {};
    return errno != 0 ? std::strerror(errno) : "takes no more bytes";
}

void WriteStandardError(std::string_view bytes) { WriteFully(STDERR_FILENO, bytes); }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

const char* EnvironmentValue(const char* name) { return std::getenv(name); }

}  // namespace tax1989
