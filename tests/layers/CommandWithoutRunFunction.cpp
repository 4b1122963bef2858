// Must not compile: a command record without the function that runs it.
#include "batch/CommandLine.h"

namespace tax1989 {

constexpr BatchCommand Forgotten{.word = "forgotten", .synopsis = "forgotten", .help = "  forgotten\n"};

}  // namespace tax1989
