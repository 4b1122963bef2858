// Whole writes to a descriptor, the one loop that every writer of the program uses.
#pragma once

#include <chrono>
#include <string_view>

namespace tax1989 {

// Writes every byte to the descriptor, going on after EINTR and partial
// writes. A descriptor opened without blocking that takes nothing is waited
// for in poll, for at most the patience since it last took a byte. False
// when a write fails or takes nothing (errno then tells why: 0 for a write
// that took nothing, ETIMEDOUT once the patience has run out, ECANCELED
// once waits are abandoned). Safe in a signal handler.
bool WriteFully(int descriptor, std::string_view bytes,
                std::chrono::milliseconds patience = std::chrono::milliseconds::zero());

// The same, each attempt made by `attempt` in place of write(2): it returns
// what write(2) returns and sets errno as write(2) does. Waits between
// attempts are made outside it.
using WriteAttempt = long (*)(int descriptor, std::string_view bytes);
bool WriteFully(int descriptor, std::string_view bytes, std::chrono::milliseconds patience, WriteAttempt attempt);

// From now on WriteFully waits for no descriptor: one that is waiting gives
// up within a few hundredths of a second. For a program that is ending.
// Safe in a signal handler.
void AbandonWaits();
bool WaitsAbandoned();

}  // namespace tax1989
