// SPDX-License-Identifier: MIT
// How a rating can fail: the kind, with the rule that makes it, and the
// message the user sees (without the full stop the error window adds).
#pragma once

#include <string>
#include <string_view>

#include "model/extended.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

// A run checks in this order and stops at the first failure: the
// conversions (the calibre box, then the fields in the order of their terms:
// hull, hold, speed, manoeuvrability, close-hauled, crew left, crew right),
// the sum's range, the class divisor, the rating's range.
enum class RatingErrorKind {
  EConvertError,  // a calibre or field text is not a number, or lies beyond the 80-bit range
  EOverflow,      // a term or the rating beyond the 80-bit range, or the rating beyond a double's
  EInvalidOp,     // no class recognised yet and the sum is zero
  EZeroDivide,    // no class recognised yet and the sum is not zero
};

// "EConvertError", "EZeroDivide", "EInvalidOp" or "EOverflow".
std::string_view ErrorName(RatingErrorKind kind);

struct RatingFailure {
  RatingErrorKind kind;
  std::string message;  // whole, even past a pasted NUL

  std::string_view name() const { return ErrorName(kind); }
  friend bool operator==(const RatingFailure&, const RatingFailure&) = default;
};

// "'%s' is not a valid floating point value" with the whole text.
RatingFailure ConversionFailure(std::string_view text);
// The fixed message of an arithmetic failure.
RatingFailure ArithmeticFailure(RatingErrorKind kind);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
