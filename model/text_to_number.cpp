// SPDX-License-Identifier: MIT
#include "model/text_to_number.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// 10^19 - 1 < 2^64 = 18446744073709551616 < 10^20: any 19 digits fit the
// significand exactly, so they are gathered in an integer.
constexpr int kExactDigits = 19;
// The exponent's reading stops after the digit that takes it to this or more.
constexpr int kExponentDigitsStop = 500;

// The text scanned into its parts; no arithmetic has happened yet.
struct ScannedNumber {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  int exponent = 0;  // with its sign; its reading stops once it reaches 500
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<ScannedNumber> Scan(std::string_view text, std::string_view separator) {
  ScannedNumber n;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;  // code 32 only, never tabs
  };
  auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
  };

  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  n.integerDigits = takeDigits();
  bool tookSeparator = false;
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    i += separator.size();
    tookSeparator = true;
    n.fractionDigits = takeDigits();
  }
  // "," alone is a number (zero); "-" alone or "" is not.
  if (n.integerDigits.empty() && !tookSeparator) return std::nullopt;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    int exponent = 0;  // "1E", "1E+" and "1E-" mean exponent 0
    while (i < text.size() && IsDigit(text[i]) && exponent < kExponentDigitsStop) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    n.exponent = negativeExponent ? -exponent : exponent;
  }

  skipBlanks();
  if (i != text.size()) return std::nullopt;
  return n;
}

// All digits as one whole number, value * 10 + digit per digit, each step an
// 80-bit operation; rounding can begin only from the 20th digit on.
Extended WholeNumber(std::string_view integerDigits, std::string_view fractionDigits) {
  std::uint64_t exact = 0;
  int taken = 0;
  Extended value = 0;
  bool inExtended = false;
  for (std::string_view part : {integerDigits, fractionDigits}) {
    for (char c : part) {
      const int digit = c - '0';
      if (!inExtended) {
        if (taken < kExactDigits) {
          exact = exact * 10 + static_cast<std::uint64_t>(digit);
          ++taken;
          continue;
        }
        value = static_cast<Extended>(exact);
        inExtended = true;
      }
      value = value * 10;
      value = value + Extended(digit);
    }
  }
  return inExtended ? value : static_cast<Extended>(exact);
}

// Scales by 10^p in at most three operations: 10^(|p| mod 32), then
// 10^(32 ((|p| / 32) mod 16)), then 10^(512 (|p| / 512)), a power of 1 skipped.
Extended ScaleByPowerOfTen(Extended value, std::int64_t p) {
  if (p == 0) return value;
  const std::uint64_t a = p > 0 ? static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(-p);
  const int low = static_cast<int>(a % 32);
  const int mid = static_cast<int>((a / 32) % 16);
  std::uint64_t high = a / 512;
  if (p > 0) {
    // The exponent stops at 4999 and fraction digits only lower p, so the
    // third power is at most 10^4608 here and lies inside the 80-bit range.
    if (low != 0) value = value * PowerOfTenLow(low);
    if (mid != 0) value = value * PowerOfTenMid(mid);
    if (high != 0) value = value * PowerOfTenHigh(static_cast<int>(high));
    return value;
  }
  if (low != 0) value = value / PowerOfTenLow(low);
  if (mid != 0) value = value / PowerOfTenMid(mid);
  // Thousands of fraction digits ask for 10^5120 or more, beyond the 80-bit
  // range: divide by it in steps that stay inside.
  while (high > static_cast<std::uint64_t>(kMaxHighPowerStep)) {
    value = value / PowerOfTenHigh(kMaxHighPowerStep);
    high -= kMaxHighPowerStep;
  }
  if (high != 0) value = value / PowerOfTenHigh(static_cast<int>(high));
  return value;
}

}  // namespace

std::optional<Extended> TextToNumber(std::string_view text, std::string_view separator) {
  const ExtendedArithmeticScope arithmetic;
  const std::optional<ScannedNumber> scanned = Scan(text, separator);
  if (!scanned) return std::nullopt;
  Extended value = WholeNumber(scanned->integerDigits, scanned->fractionDigits);
  const std::int64_t p =
      scanned->exponent - static_cast<std::int64_t>(scanned->fractionDigits.size());
  value = ScaleByPowerOfTen(value, p);
  // An overflow anywhere on the way leaves an infinity behind: only
  // multiplications or only divisions follow the digits, never both.
  if (!IsFinite(value)) return std::nullopt;
  if (scanned->negative) return -value;
  return value;
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
