// SPDX-License-Identifier: MIT
#include "model/format_rating.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/extended.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// From 2^120 (about 1.33e36) on, the label switches to the exponent form.
constexpr double kExponentFormFrom = 0x1p120;

// N = q * 10^17 keeps the digits of v to 17 - k places: q < 16 and
// 16 * 10^17 = 1.6e18 < 2^64 = 1.8e19, so N fits a 64-bit integer, and 10^18
// would not leave room for q up to 16.
constexpr int kDigitsScale = 17;
// The label keeps two decimals, so N holds kDigitsScale - 2 = 15 - k digits
// beyond them: for k below 15 some are cut, from 15 on none are left.
constexpr int kFirstUncutK = kDigitsScale - 2;

// The value as digits with two decimals implied: "12260" is 122.60.
struct Hundredths {
  std::string digits;
};

// Divides by 10^k as the conversion of texts scales: 10^(k mod 32) first, then
// 10^32 for k of 32 or more (k stays below 37 here).
Extended DivideByPowerOfTen(Extended q, int k) {
  if (k % 32 != 0) q = q / PowerOfTenLow(k % 32);
  if (k >= 32) q = q / PowerOfTenMid(1);
  return q;
}

Hundredths ToHundredths(double v) {
  // Scale: q below 16, from 1 up when v is 10 or more, and v = q * 10^k.
  int k = 0;
  Extended q = Extended(v);
  if (v >= 10) {
    const int e = std::ilogb(v);
    // e * log10(2) is never a whole number for e > 0, so the floor is safe
    // with this many digits.
    k = static_cast<int>(std::floor(e * 0.301029995663981195213738894724493027L));
    q = DivideByPowerOfTen(q, k);
    if (q >= Extended(16)) {
      q = q / Extended(10);
      ++k;
    }
  }
  const Extended scaled = q * PowerOfTenLow(kDigitsScale);
  const std::uint64_t n = ToUint64(RoundToWhole(scaled));  // ties to even

  // Keep two decimals. This double rounding is what turns 0.185 (stored just
  // below it) into 0.19: the rounding to 17 places lands on ...18500000000000000
  // exactly, and the cut then rounds that 5 up.
  if (k < kFirstUncutK) {
    std::uint64_t dropped = 1;
    for (int i = 0; i < kFirstUncutK - k - 1; ++i) dropped *= 10;
    const std::uint64_t firstDropped = (n / dropped) % 10;
    std::uint64_t kept = n / (dropped * 10);
    if (firstDropped >= 5) ++kept;  // the carry may add an integer digit: 99.995 -> 100.00
    return {std::to_string(kept)};
  }
  // k of 15 or more: N ends at or before the second decimal; zeros fill the
  // rest and nothing is rounded.
  return {std::to_string(n) + std::string(static_cast<std::size_t>(k - kFirstUncutK), '0')};
}

std::string FixedForm(bool negative, const Hundredths& h) {
  std::string digits = h.digits;
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text;
  text.reserve(digits.size() + 2);
  if (negative) text += '-';
  text.append(digits, 0, digits.size() - 2);
  text += '.';
  text.append(digits, digits.size() - 2, 2);
  return text;
}

// The exact decimal digits of a double of 2^53 or more: a whole number
// m * 2^e, worked out in base 10^9 limbs, least significant first.
std::string ExactIntegerDigits(double v) {
  int e = 0;
  const double fraction = std::frexp(v, &e);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e -= 53;
  std::vector<std::uint32_t> limbs;
  while (m != 0) {
    limbs.push_back(static_cast<std::uint32_t>(m % 1000000000));
    m /= 1000000000;
  }
  for (; e > 0; e -= 29) {
    const int step = e < 29 ? e : 29;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t x = (static_cast<std::uint64_t>(limb) << step) + carry;
      limb = static_cast<std::uint32_t>(x % 1000000000);
      carry = x / 1000000000;
    }
    while (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
      carry /= 1000000000;
    }
  }
  std::string digits = std::to_string(limbs.back());
  for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
    std::string limb = std::to_string(*it);
    digits.append(9 - limb.size(), '0');
    digits += limb;
  }
  return digits;
}

// " 5.1E+0037": sign or blank, two significant digits rounded half up on the
// third of the exact value, then a four-digit exponent.
std::string ExponentForm(bool negative, double v) {
  const std::string digits = ExactIntegerDigits(v);
  int exponent = static_cast<int>(digits.size()) - 1;
  int twoDigits = (digits[0] - '0') * 10 + (digits[1] - '0');
  if (digits[2] >= '5') ++twoDigits;
  if (twoDigits == 100) {  // 9.95e40 shows as 1.0E+0041
    twoDigits = 10;
    ++exponent;
  }
  std::string text;
  text += negative ? '-' : ' ';
  text += static_cast<char>('0' + twoDigits / 10);
  text += '.';
  text += static_cast<char>('0' + twoDigits % 10);
  text += "E+";
  const std::string e = std::to_string(exponent);
  text.append(4 - e.size(), '0');
  text += e;
  return text;
}

}  // namespace

std::string FormatRating(double rating) {
  const ExtendedArithmeticScope arithmetic;
  if (std::isnan(rating)) return "NAN";
  if (std::isinf(rating)) return rating < 0 ? "-INF" : "INF";
  const bool negative = rating < 0;  // -0.0 is not negative and shows as 0.00
  const double v = std::fabs(rating);
  if (v >= kExponentFormFrom) return ExponentForm(negative, v);
  return FixedForm(negative, ToHundredths(v));
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
