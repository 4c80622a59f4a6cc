// SPDX-License-Identifier: MIT
#include "model/extended.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// Hexadecimal literals so that each entry is the nearest 80-bit value by
// construction, not by the compiler's decimal conversion. None has more than
// 64 significant bits, so each is exact in any long double at least as wide
// as the x87's (binary128 included) and reaches the soft arithmetic unchanged.
constexpr std::array<long double, 32> kLow = {
    0x1.0p0L,
    0x1.4p3L,
    0x1.9p6L,
    0x1.f4p9L,
    0x1.388p13L,
    0x1.86ap16L,
    0x1.e848p19L,
    0x1.312dp23L,
    0x1.7d784p26L,
    0x1.dcd65p29L,
    0x1.2a05f2p33L,
    0x1.74876e8p36L,
    0x1.d1a94a2p39L,
    0x1.2309ce54p43L,
    0x1.6bcc41e9p46L,
    0x1.c6bf52634p49L,
    0x1.1c37937e08p53L,
    0x1.6345785d8ap56L,
    0x1.bc16d674ec8p59L,
    0x1.158e460913dp63L,
    0x1.5af1d78b58c4p66L,
    0x1.b1ae4d6e2ef5p69L,
    0x1.0f0cf064dd592p73L,
    0x1.52d02c7e14af68p76L,
    0x1.a784379d99db42p79L,
    0x1.08b2a2c28029094p83L,
    0x1.4adf4b7320334b9p86L,
    0x1.9d971e4fe8401e74p89L,
    0x1.027e72f1f1281308p93L,
    0x1.431e0fae6d7217cap96L,
    0x1.93e5939a08ce9dbep99L,
    0x1.f8def8808b02452cp102L,
};

constexpr std::array<long double, 16> kMid = {
    0x1.0p0L,
    0x1.3b8b5b5056e16b3cp106L,
    0x1.84f03e93ff9f4daap212L,
    0x1.df67562d8b362946p318L,
    0x1.27748f9301d319cp425L,
    0x1.6c2d4256ffcc2f54p531L,
    0x1.c0e1ef1a724eaad6p637L,
    0x1.14a52dffc679926p744L,
    0x1.54fdd7f73bf3bd1cp850L,
    0x1.a44df832b8d45f18p956L,
    0x1.03085e53e599c6ecp1063L,
    0x1.3f484e01b72015a4p1169L,
    0x1.898bc6215df1542ep1275L,
    0x1.e515380fd36138b2p1381L,
    0x1.2af495c3d7efe7a8p1488L,
    0x1.707db1b80f2b44c4p1594L,
};

constexpr std::array<long double, kMaxHighPowerStep + 1> kHigh = {
    0x1.0p0L,
    0x1.c633415d4c1d238ep1700L,
    0x1.92eceb0d02ea182ep3401L,
    0x1.65706a7673274fc8p5102L,
    0x1.3d1676bb8a7abbcap6803L,
    0x1.194aa9804143e14cp8504L,
    0x1.f312ba4bb116b516p10204L,
    0x1.babb91457e4fe7fp11905L,
    0x1.88c0a40514412f36p13606L,
    0x1.5c6a22c4ddaab3ep15307L,
};

// The tables in the model's own type, made once.
template <std::size_t N>
const std::array<Extended, N>& InExtended(const std::array<long double, N>& literals) {
  static const std::array<Extended, N> values = [&] {
    std::array<Extended, N> v{};
    for (std::size_t i = 0; i < N; ++i) v[i] = Extended(literals[i]);
    return v;
  }();
  return values;
}

constexpr std::uint16_t kExponentBias = 16383;
constexpr std::uint16_t kInfinityExponent = 0x7fff;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The x87's default NaN ("real indefinite"): negative, quiet, no payload.
constexpr ExtendedBits kDefaultNaN{kIntegerBit | (kIntegerBit >> 1), 0xffff};

}  // namespace

const Extended& PowerOfTenLow(int n) {
  assert(n >= 0 && n < 32);
  return InExtended(kLow)[static_cast<std::size_t>(n)];
}

const Extended& PowerOfTenMid(int j) {
  assert(j >= 0 && j < 16);
  return InExtended(kMid)[static_cast<std::size_t>(j)];
}

const Extended& PowerOfTenHigh(int m) {
  assert(m >= 0 && m <= kMaxHighPowerStep);
  return InExtended(kHigh)[static_cast<std::size_t>(m)];
}

#if ZMR_SOFT_EXTENDED
ExtendedBits BitsOf(Extended x) {
  mpfr_srcptr v = x.get();
  const std::uint16_t sign = mpfr_signbit(v) ? 0x8000 : 0;
  if (mpfr_nan_p(v)) return kDefaultNaN;
  if (mpfr_inf_p(v)) return {kIntegerBit, static_cast<std::uint16_t>(sign | kInfinityExponent)};
  if (mpfr_zero_p(v)) return {0, sign};
  static_assert(GMP_NUMB_BITS == 64, "one limb holds the 64-bit significand");
  const std::uint64_t significand = v->_mpfr_d[0];  // most significant bit set
  // MPFR's exponent is one more than the x87's: m in [1/2, 1) against 1.f.
  const long exponent = static_cast<long>(mpfr_get_exp(v)) - 1;
  if (exponent < 1 - kExponentBias) {
    // A subnormal: the x87 keeps it at the smallest exponent, shifted right;
    // subnormalisation has already cleared the bits that fall off.
    const long shift = (1 - kExponentBias) - exponent;
    return {significand >> shift, sign};
  }
  return {significand, static_cast<std::uint16_t>(sign | (exponent + kExponentBias))};
}

std::string ExtendedDecimal(Extended x, int significantDigits) {
  // MPFR's NaN has no sign to print; glibc prints the x87's default NaN,
  // the only one the model makes, as "-nan".
  if (mpfr_nan_p(x.get())) return "-nan";
  char buffer[128];
  mpfr_snprintf(buffer, sizeof buffer, "%.*Rg", significantDigits, x.get());
  return buffer;
}
#else
ExtendedBits BitsOf(Extended x) {
  if (std::isnan(x)) return kDefaultNaN;
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&x) + 8,
              sizeof bits.signAndExponent);
  return bits;
}

std::string ExtendedDecimal(Extended x, int significantDigits) {
  if (std::isnan(x)) return "-nan";  // every NaN as the default NaN, as BitsOf reads it
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*Lg", significantDigits, x);
  return buffer;
}
#endif

std::string ExtendedHex(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  const int biased = bits.signAndExponent & 0x7fff;
  std::string text = negative ? "-" : "";
  if (biased == kInfinityExponent) {
    return text + ((bits.significand << 1) == 0 ? "inf" : "nan");
  }
  if (bits.significand == 0) return text + "0x0p+0";
  // The 64 significand bits as 16 hex digits: the first is the leading digit,
  // trailing zeros go. A subnormal keeps the smallest exponent with a leading 0.
  const int exponent = biased == 0 ? 1 - kExponentBias - 3 : biased - kExponentBias - 3;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(bits.significand));
  std::string fraction(digits + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  text += "0x";
  text += digits[0];
  if (!fraction.empty()) text += "." + fraction;
  char power[16];
  std::snprintf(power, sizeof power, "p%+d", exponent);
  return text + power;
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
