// Must not compile: a command record whose run function is null.
#include "batch/CommandLine.h"

namespace tax1989 {

constexpr BatchCommand Forgotten{.word = "forgotten", .run = nullptr};

}  // namespace tax1989
