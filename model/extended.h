// SPDX-License-Identifier: MIT
// The 80-bit x87 extended format that the rating is defined in, and the one
// switch between the two arithmetics that provide it.
//
// Native: long double where it is the x87 format (x86-64). Soft: GNU MPFR with
// the x87 significand, exponent range and subnormals (soft_extended.h), for
// machines without x87; chosen at configure time (ZMR_SOFT_EXTENDED). The
// model's source is the same for both; each build puts its symbols in its own
// inline namespace, so one program (the differential test) can link both.
// The namespaces are opened one by one, never as `zmr::inline soft`: tag tools
// (universal-ctags) read no definition inside that form.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#if ZMR_SOFT_EXTENDED
#include "model/soft_extended.h"
#define ZMR_ARITHMETIC soft
#else
#include "model/x87_control_word.h"
#define ZMR_ARITHMETIC native
#endif

namespace zmr {
inline namespace ZMR_ARITHMETIC {

#if ZMR_SOFT_EXTENDED
using Extended = SoftExtended;
inline constexpr const char* kArithmeticName = "MPFR, 64-bit significand";
// MPFR rounds as each call says, whatever the processor's settings.
struct ExtendedArithmeticScope {
  ExtendedArithmeticScope() noexcept {}
};
#else
// Say which arithmetic runs, never guess: 64 significand bits and a 15-bit
// exponent are the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double is not the x87 80-bit format: configure with ZMR_SOFT_EXTENDED=ON");
static_assert(LDBL_MAX_EXP == 16384, "long double must have a 15-bit exponent");

using Extended = long double;
inline constexpr const char* kArithmeticName = "x87 long double";
// Held by every model function that computes: the x87 rounds as the 80-bit
// format is defined, whatever control word the caller left.
using ExtendedArithmeticScope = X87ControlScope;

inline bool IsFinite(Extended x) { return std::isfinite(x); }
// Round to the nearest double, ties to even; an overflow gives an infinity.
inline double ToDouble(Extended x) { return static_cast<double>(x); }
// The nearest whole number, ties to even (the default rounding mode).
inline Extended RoundToWhole(Extended x) { return std::nearbyint(x); }
// A whole number in [0, 2^64).
inline std::uint64_t ToUint64(Extended whole) { return static_cast<std::uint64_t>(whole); }
#endif

// The value as the x87 stores it: the 64-bit significand with its explicit
// integer bit, and the sign bit above the 15-bit biased exponent. Every NaN
// reads as the x87's default NaN, so that two NaNs compare equal.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};
ExtendedBits BitsOf(Extended x);

// Exactly what glibc's printf("%La") prints for an x87 long double: the
// leading hex digit holds the integer bit and three more, so 1 is "0x8p-3"
// and 0.1 is "0xc.ccccccccccccccdp-7".
std::string ExtendedHex(Extended x);
// printf("%.*Lg", significantDigits, x): 21 digits tell any two 80-bit values
// apart. Every NaN is "-nan", the default NaN as glibc prints it.
std::string ExtendedDecimal(Extended x, int significantDigits);

// The nearest 80-bit value of 10^n for the powers the decimal scaling uses:
// 10^0 to 10^31, 10^(32 j) for j = 0..15 and 10^(512 m) for m = 0..9.
// 10^27 = 2^27 * 5^27 and 5^27 < 2^64 < 5^28, so 10^0 .. 10^27 are exact;
// from 10^28 on the table holds the correctly rounded value.
// 10^(512 * 10) would lie beyond the 80-bit range (about 1.19e4932), so m
// stops at 9.
const Extended& PowerOfTenLow(int n);   // 10^n, n in [0, 31]
const Extended& PowerOfTenMid(int j);   // 10^(32 j), j in [0, 15]
const Extended& PowerOfTenHigh(int m);  // 10^(512 m), m in [0, 9]
inline constexpr int kMaxHighPowerStep = 9;

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
