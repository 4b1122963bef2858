// Amounts in whole cents.
#pragma once

#include <cstdint>

namespace tax1989 {

namespace Rounding {
inline constexpr std::int64_t CentsPerDollar = 100;
}  // namespace Rounding

}  // namespace tax1989
