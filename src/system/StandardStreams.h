// Standard output, standard error and the environment, as the commands without a terminal use them.
#pragma once

#include <string>
#include <string_view>

namespace tax1989 {

// Writes every byte to standard output. Empty when all were written; else
// why not, in the system's words ("takes no more bytes" for a write that
// took nothing).
std::string WriteStandardOutput(std::string_view bytes);

// Writes every byte to standard error. A failure there has nowhere left to
// be told, so it is not returned.
void WriteStandardError(std::string_view bytes);

// True when standard output is a terminal.
bool StandardOutputIsTerminal();

// The value of the environment variable; null when it is not set.
const char* EnvironmentValue(const char* name);

}  // namespace tax1989
