// SPDX-License-Identifier: MIT
// The x87 80-bit extended format in software, on GNU MPFR: for machines whose
// long double is something else (arm64 has IEEE binary128).
//
// Every operation rounds to 64 significand bits, to nearest with ties to
// even, inside the x87 exponent range, with gradual underflow. MPFR writes a
// number as m * 2^e with m in [1/2, 1), one less than the x87's 1.f * 2^E:
//   largest finite x87 value (2 - 2^-63) * 2^16383 = (1 - 2^-64) * 2^16384,
//     so emax = 16384;
//   smallest normal 2^-16382 = 1/2 * 2^-16381, and the subnormals go 63 bits
//     further down, to 2^-16445 = 1/2 * 2^-16444, so emin = -16444.
// MPFR itself has no subnormals: with emin = -16444 alone, a tiny result would
// keep all 64 bits. mpfr_subnormalize rounds such a result again to the bits
// that remain at its exponent, using the first rounding's direction (the
// ternary value) so that the two roundings act as one, as an x87 would round.
#pragma once

// <cstdint> first: it makes mpfr.h declare the intmax_t functions.
#include <cstdint>

#include <mpfr.h>

namespace zmr {
inline namespace soft {

// MPFR's exponent range is global to the thread: every value, as it is made,
// makes sure it is the x87's before the operation that fills it rounds.
void UseExtendedRange() noexcept;

class SoftExtended {
 public:
  static constexpr mpfr_prec_t kPrecision = 64;
  static constexpr mpfr_exp_t kEmin = -16444;
  static constexpr mpfr_exp_t kEmax = 16384;

  SoftExtended() noexcept {
    Init();
    mpfr_set_zero(v_, 1);
  }
  SoftExtended(int i) noexcept {
    Init();
    Finish(mpfr_set_si(v_, i, MPFR_RNDN));
  }  // NOLINT: as long double
  SoftExtended(std::uint64_t u) noexcept {
    Init();
    Finish(mpfr_set_uj(v_, u, MPFR_RNDN));
  }  // NOLINT
  SoftExtended(double d) noexcept {
    Init();
    Finish(mpfr_set_d(v_, d, MPFR_RNDN));
  }  // NOLINT
  // Hexadecimal long double literals carry at most 64 significant bits, so
  // they are exact in binary128 and in x87 alike. A decimal one is not: on
  // arm64 0.45L is rounded to 113 bits first, then here to 64, two roundings
  // that can miss the nearest 80-bit value. The model writes its decimal
  // constants in hexadecimal for that reason.
  SoftExtended(long double d) noexcept {
    Init();
    Finish(mpfr_set_ld(v_, d, MPFR_RNDN));
  }  // NOLINT
  SoftExtended(const SoftExtended& o) noexcept {
    Init();
    mpfr_set(v_, o.v_, MPFR_RNDN);
  }
  SoftExtended& operator=(const SoftExtended& o) noexcept {
    mpfr_set(v_, o.v_, MPFR_RNDN);
    return *this;
  }
  ~SoftExtended() = default;  // the significand lives inside the object

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) noexcept {
    SoftExtended r;
    r.Finish(mpfr_add(r.v_, a.v_, b.v_, MPFR_RNDN));
    return r;
  }
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) noexcept {
    SoftExtended r;
    r.Finish(mpfr_sub(r.v_, a.v_, b.v_, MPFR_RNDN));
    return r;
  }
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) noexcept {
    SoftExtended r;
    r.Finish(mpfr_mul(r.v_, a.v_, b.v_, MPFR_RNDN));
    return r;
  }
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) noexcept {
    SoftExtended r;
    r.Finish(mpfr_div(r.v_, a.v_, b.v_, MPFR_RNDN));
    return r;
  }
  SoftExtended operator-() const noexcept {
    SoftExtended r;
    mpfr_neg(r.v_, v_, MPFR_RNDN);
    return r;
  }

  // IEEE comparisons: a NaN is unordered, -0 equals +0.
  friend bool operator==(const SoftExtended& a, const SoftExtended& b) noexcept {
    return mpfr_equal_p(a.v_, b.v_) != 0;
  }
  friend bool operator<(const SoftExtended& a, const SoftExtended& b) noexcept {
    return mpfr_less_p(a.v_, b.v_) != 0;
  }
  friend bool operator>(const SoftExtended& a, const SoftExtended& b) noexcept { return b < a; }
  friend bool operator<=(const SoftExtended& a, const SoftExtended& b) noexcept {
    return mpfr_lessequal_p(a.v_, b.v_) != 0;
  }
  friend bool operator>=(const SoftExtended& a, const SoftExtended& b) noexcept { return b <= a; }

  friend bool IsFinite(const SoftExtended& x) noexcept { return mpfr_number_p(x.v_) != 0; }
  friend double ToDouble(const SoftExtended& x) noexcept { return mpfr_get_d(x.v_, MPFR_RNDN); }
  friend SoftExtended RoundToWhole(const SoftExtended& x) noexcept {
    SoftExtended r;
    r.Finish(mpfr_rint(r.v_, x.v_, MPFR_RNDN));
    return r;
  }
  friend std::uint64_t ToUint64(const SoftExtended& whole) noexcept {
    return static_cast<std::uint64_t>(mpfr_get_uj(whole.v_, MPFR_RNDZ));
  }

  mpfr_srcptr get() const noexcept { return v_; }

 private:
  void Init() noexcept {
    if (mpfr_get_emin() != kEmin || mpfr_get_emax() != kEmax) UseExtendedRange();
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
  }
  // Brings a freshly rounded result into the x87 range, subnormals included.
  void Finish(int ternary) noexcept;

  mpfr_t v_;
  mp_limb_t limbs_[(kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
};

}  // namespace soft
}  // namespace zmr
