// SPDX-License-Identifier: MIT
#include "model/soft_extended.h"

namespace zmr {
inline namespace soft {

void UseExtendedRange() noexcept {
  mpfr_set_emin(SoftExtended::kEmin);
  mpfr_set_emax(SoftExtended::kEmax);
}

void SoftExtended::Finish(int ternary) noexcept {
  // The range was set before the operation (Init), so an overflow is already
  // an infinity; only the subnormal range needs the second rounding.
  mpfr_subnormalize(v_, ternary, MPFR_RNDN);
}

}  // namespace soft
}  // namespace zmr
