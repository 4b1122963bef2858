// Amounts cut to whole cents, with the scale factors the forms' arithmetic uses.
#pragma once

namespace tax1989 {

namespace Rounding {
inline constexpr double ToCents = 100;
// The 32-bit 0.01 widened, which lies just below 0.01: an amount cut to
// cents and scaled back shows a cent lower (58.59 as 58.58).
inline constexpr double FromCents = double(0.01f);
}  // namespace Rounding

}  // namespace tax1989
