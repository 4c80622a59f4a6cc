// Facts about the 80-bit x87 extended format that the rating relies on.
#pragma once

#include <cfloat>
#include <limits>

namespace zmr {

// The rating is defined in x87 extended precision: a 64-bit significand with
// round to nearest, ties to even. On x86-64 Linux that is exactly long double.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");
static_assert(LDBL_MAX_EXP == 16384, "long double must have a 15-bit exponent");

using Extended = long double;

// The nearest 80-bit value of 10^n for the powers the decimal scaling uses:
// 10^0 to 10^31, 10^(32 j) for j = 0..15 and 10^(512 m) for m = 0..9.
// 10^27 = 2^27 * 5^27 and 5^27 < 2^64 < 5^28, so 10^0 .. 10^27 are exact;
// from 10^28 on the table holds the correctly rounded value.
// 10^(512 * 10) would lie beyond the 80-bit range (about 1.19e4932), so m
// stops at 9.
Extended PowerOfTenLow(int n);      // 10^n, n in [0, 31]
Extended PowerOfTenMid(int j);      // 10^(32 j), j in [0, 15]
Extended PowerOfTenHigh(int m);     // 10^(512 m), m in [0, 9]
inline constexpr int kMaxHighPowerStep = 9;

}  // namespace zmr
