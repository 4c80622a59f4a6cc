// SPDX-License-Identifier: MIT
// The tables tools/rating-oracle pins, each value worked out in exact
// rationals, step by step, independent of the x87 and of MPFR: every value
// of a rating case, and texts at the edges of the conversion.
#pragma once

#include <array>
#include <limits>
#include <string>

#include "model/rating.h"
#include "model/ship_inputs.h"

namespace zmr::pinned {

inline constexpr long double kInf = std::numeric_limits<long double>::infinity();

enum class Kind { Label, Incomplete, NoClass, EConvertError, EOverflow, EInvalidOp, EZeroDivide };

// One case with every value the arithmetic makes.
struct Rating {
  const char* why;
  ShipInputs<const char*> texts;
  Kind kind;
  const char* text;  // the label, or the failure's message
  int known;         // as RatingTrace::known
  std::array<long double, RatingTrace::kTerms> terms;
  long double S, R80;
  double R;
};

inline const Rating kRatings[] = {
#include "tests/model/pinned_ratings.inc"
};

// One text converted with one separator.
struct Conversion {
  const char* why;
  std::string text;
  const char* separator;
  bool converts;
  long double value;
};

inline const Conversion kConversions[] = {
#include "tests/model/pinned_conversions.inc"
};

}  // namespace zmr::pinned
