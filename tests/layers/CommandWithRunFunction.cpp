// Must compile: a command record with the function that runs it, so that the two beside it fail for their reason.
#include "batch/CommandLine.h"

namespace tax1989 {

namespace {
std::optional<int> RunRemembered(BatchCall& /*call*/, const CommandLine& /*line*/) { return 0; }
}  // namespace

constexpr BatchCommand Remembered{.word = "remembered", .run = RunRemembered};

}  // namespace tax1989
