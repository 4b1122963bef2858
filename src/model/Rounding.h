// Amounts in whole cents.
#pragma once

#include <cstdint>

namespace tax1989::Rounding {

inline constexpr std::int64_t CentsPerDollar = 100;

}  // namespace tax1989::Rounding
