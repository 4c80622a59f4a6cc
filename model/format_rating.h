// SPDX-License-Identifier: MIT
// The result label's text for a rating.
#pragma once

#include <string>

#include "model/extended.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

// Two decimals, "." as the decimal mark whatever the locale. With v the
// magnitude and k its decimal exponent (10^k <= v < 16 * 10^k; k = 0 below
// 10), v is first rounded to 17 - k decimal places, ties to even, then cut to
// two decimals, rounding half up on the first dropped digit. That first
// rounding works in 80 bits (v / 10^k, then * 10^17, then to a whole number),
// so it is the decimal rounding of v only to within an 80-bit ulp. From 1 on that
// first rounding keeps 18 significant digits, not 17: 1.115, stored as
// 1.11499999999999999111..., stays ...499999999999999 and gives "1.11", while
// 0.185, stored as 0.18499999999999999778..., rounds to ...18500000000000000
// and gives "0.19". From 2^120 on the ten-character exponent form
// " 5.1E+0037". A finite rating only: the computation never produces anything
// else (infinities and NaN give "INF", "-INF" and "NAN").
std::string FormatRating(double rating);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
