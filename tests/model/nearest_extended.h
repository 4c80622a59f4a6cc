// SPDX-License-Identifier: MIT
// The nearest 80-bit value of a decimal text, from a correctly rounding
// reading that is not the model's own: glibc's strtold where long double is
// the x87 format, MPFR's own reading of the decimal in the x87 range
// otherwise (arm64's strtold would round to binary128).
#pragma once

#include <cfloat>
#include <cstdlib>

#include "model/extended.h"

namespace zmr {

inline Extended NearestExtended(const char* decimal) {
#if LDBL_MANT_DIG == 64
  return Extended(std::strtold(decimal, nullptr));
#else
  UseExtendedRange();
  mpfr_t v;
  mpfr_init2(v, SoftExtended::kPrecision);
  const int ternary = mpfr_strtofr(v, decimal, nullptr, 10, MPFR_RNDN);
  mpfr_subnormalize(v, ternary, MPFR_RNDN);
  // Exact: at most 64 significand bits, inside binary128's range.
  const long double nearest = mpfr_get_ld(v, MPFR_RNDN);
  mpfr_clear(v);
  return Extended(nearest);
#endif
}

}  // namespace zmr
