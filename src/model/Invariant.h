// Checks of the invariants the program relies on: on in every build unless TAX1989_NO_INVARIANT_CHECKS is defined.
#pragma once

#include <stdexcept>
#include <string>

namespace tax1989 {

// A broken invariant is a fault of the program, never of its input: it ends
// the run through the program's last handler, which restores the terminal.
[[noreturn, gnu::cold]] inline void InvariantBroken(const char* condition, const char* file, int line) {
    throw std::logic_error(std::string("invariant broken: ") + condition + " at " + file + ":" + std::to_string(line));
}

}  // namespace tax1989

#ifdef TAX1989_NO_INVARIANT_CHECKS
#define TAX1989_INVARIANT(condition) static_cast<void>(0)
#else
#define TAX1989_INVARIANT(condition) \
    ((condition) ? static_cast<void>(0) : ::tax1989::InvariantBroken(#condition, __FILE__, __LINE__))
#endif
