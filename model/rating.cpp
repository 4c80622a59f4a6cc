// SPDX-License-Identifier: MIT
#include "model/rating.h"

#include <optional>

#include "model/calibre_table.h"
#include "model/format_rating.h"
#include "model/text_to_number.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// The constants of the terms, made at the first rating rather than at the
// program's start: with the soft 80-bit type each is a conversion, which a
// start that draws a window should not wait for.
struct TermConstants {
  // The decimal constants as their nearest 80-bit values, written in
  // hexadecimal so that no compiler's decimal conversion stands between: a
  // double widened (3.71 instead of 3.71L) is a different number, and on a
  // binary128 long double the decimal literal would be rounded twice.
  Extended k3_71 = 0x1.dae147ae147ae148p+1L;        // 3.71
  Extended k0_92 = 0x1.d70a3d70a3d70a3ep-1L;        // 0.92
  Extended k0_1782 = 0x1.6cf41f212d77319p-3L;       // 0.1782
  Extended k1_7 = 0x1.b333333333333334p+0L;         // 1.7
  Extended k0_77 = 0x1.8a3d70a3d70a3d7p-1L;         // 0.77
  Extended k1_17 = 0x1.2b851eb851eb851ep+0L;        // 1.17
  Extended k0_11 = 0x1.c28f5c28f5c28f5cp-4L;        // 0.11
  Extended k0_31 = 0x1.3d70a3d70a3d70a4p-2L;        // 0.31
  Extended kMinus1_85 = -0x1.d99999999999999ap+0L;  // -1.85
  Extended k0_1 = 0x1.999999999999999ap-4L;         // 0.1
  Extended k9_33 = 0x1.2a8f5c28f5c28f5cp+3L;        // 9.33
  Extended k1_12 = 0x1.1eb851eb851eb852p+0L;        // 1.12, of t7 and t8 alike
  // Exact in any binary format.
  Extended k115_5 = 115.5L;
  Extended k76_5 = 76.5L;
  Extended k187 = 187;
  Extended k75 = 75;
  Extended k9 = 9;
  Extended kZero = 0;
};

const TermConstants& Constants() {
  static const TermConstants constants;
  return constants;
}

}  // namespace

const std::array<DecimalConstant, 12>& RatingDecimalConstants() {
  const TermConstants& c = Constants();
  static const std::array<DecimalConstant, 12> constants = {{
      {"3.71", c.k3_71},
      {"0.92", c.k0_92},
      {"0.1782", c.k0_1782},
      {"1.7", c.k1_7},
      {"0.77", c.k0_77},
      {"1.17", c.k1_17},
      {"0.11", c.k0_11},
      {"0.31", c.k0_31},
      {"-1.85", c.kMinus1_85},
      {"0.1", c.k0_1},
      {"9.33", c.k9_33},
      {"1.12", c.k1_12},
  }};
  return constants;
}

std::optional<RatingFailure> RateValues(const FieldValues& x, double calibreFactor,
                                        const ClassCoefficients& current, RatingTrace& trace) {
  const ExtendedArithmeticScope arithmetic;
  const TermConstants& c = Constants();
  // Each operation is one 80-bit operation in the order written.
  auto& t = trace.terms;
  t[0] = (x.hull / c.k115_5) * c.k3_71;
  t[1] = (x.hold / c.k76_5) * c.k0_92;
  t[2] = (x.speed / c.k0_1782) * c.k1_7;
  t[3] = (x.manoeuvrability / c.k0_77) * c.k1_17;
  t[4] = (x.closeHauled / c.k0_11) * c.k0_31;
  t[5] = ((x.crew1 - c.k187) / c.kMinus1_85) * c.k0_1;
  t[6] = (x.crew2 / c.k9_33) * c.k1_12;
  t[7] = (Extended(current.ArmamentCount) / c.k1_12) * Extended(current.ArmamentFactor);
  t[8] = c.k75 * Extended(calibreFactor);
  trace.known = RatingTrace::kTerms;

  // Added one at a time, t1 first: the order changes the last bit.
  Extended s = t[0];
  for (int i = 1; i < RatingTrace::kTerms; ++i) s = s + t[static_cast<std::size_t>(i)];
  trace.S = s;
  trace.known = RatingTrace::kTerms + 1;
  // Only a pasted exponent can make a term overflow; an infinity, or the NaN
  // of two opposite infinities, is what it leaves in the sum. This comes
  // before the class test: an overflowing term with no class is an overflow.
  if (!IsFinite(s)) return ArithmeticFailure(RatingErrorKind::EOverflow);

  const Extended ninth = s / c.k9;
  if (current.ClassDivisor == 0) {
    // Zero only while no class was ever recognised.
    return ArithmeticFailure(ninth == c.kZero ? RatingErrorKind::EInvalidOp
                                              : RatingErrorKind::EZeroDivide);
  }
  trace.R80 = ninth / Extended(current.ClassDivisor);
  trace.known = RatingTrace::kTerms + 2;
  if (!IsFinite(trace.R80)) return ArithmeticFailure(RatingErrorKind::EOverflow);
  const double r = ToDouble(trace.R80);
  if (std::isinf(r)) return ArithmeticFailure(RatingErrorKind::EOverflow);
  trace.R = r;
  trace.known = RatingTrace::kAll;
  return std::nullopt;
}

RatingOutcome Rate(const RatingInputs& inputs, const ClassCoefficients& current,
                   std::string_view separator, RatingTrace* trace) {
  if (trace != nullptr) *trace = RatingTrace{};  // a reused trace tells only this run
  for (std::string_view text : {inputs.hull, inputs.hold, inputs.speed, inputs.manoeuvrability,
                                inputs.closeHauled, inputs.crew1, inputs.crew2, inputs.calibre}) {
    if (text.empty()) return RatingIncomplete{};
  }
  if (inputs.shipClass == kClassPlaceholder) return RatingNoClass{};

  // The calibre is converted before the fields, so its failure comes first.
  const std::optional<Extended> calibre = TextToNumber(inputs.calibre, separator);
  if (!calibre) return ConversionFailure(inputs.calibre);
  const double calibreFactor = CalibreFactor(*calibre, current);

  // The fields in the order of their terms, t1 to t7: the hold, whose term
  // is t2, fails before the speed.
  const struct {
    std::string_view text;
    Extended FieldValues::*value;
  } fields[] = {
      {inputs.hull, &FieldValues::hull},
      {inputs.hold, &FieldValues::hold},
      {inputs.speed, &FieldValues::speed},
      {inputs.manoeuvrability, &FieldValues::manoeuvrability},
      {inputs.closeHauled, &FieldValues::closeHauled},
      {inputs.crew1, &FieldValues::crew1},
      {inputs.crew2, &FieldValues::crew2},
  };
  FieldValues x{};
  for (const auto& field : fields) {
    const std::optional<Extended> value = TextToNumber(field.text, separator);
    if (!value) return ConversionFailure(field.text);
    x.*field.value = *value;
  }

  RatingTrace local;
  RatingTrace& filled = trace != nullptr ? *trace : local;
  if (std::optional<RatingFailure> failure = RateValues(x, calibreFactor, current, filled)) {
    return std::move(*failure);
  }
  return RatingLabel{FormatRating(filled.R)};
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
