#include "rating.h"

#include <cmath>

#include "format_rating.h"
#include "rating_errors.h"
#include "text_to_number.h"

namespace zmr {

double RateValues(const std::array<Extended, 7>& x, double calibreFactor,
                  const ClassCoefficients& current) {
  // Each operation is one 80-bit operation in the order written. The decimal
  // constants must stay 80-bit literals (the L suffix): 3.71 widened from a
  // double is a different number.
  const Extended t1 = (x[0] / 115.5L) * 3.71L;           // hull
  const Extended t2 = (x[1] / 76.5L) * 0.92L;            // hold
  const Extended t3 = (x[2] / 0.1782L) * 1.7L;           // speed
  const Extended t4 = (x[3] / 0.77L) * 1.17L;            // manoeuvrability
  const Extended t5 = (x[4] / 0.11L) * 0.31L;            // close-hauled ability
  const Extended t6 = ((x[5] - 187) / -1.85L) * 0.1L;    // crew, first number
  const Extended t7 = (x[6] / 9.33L) * 1.12L;            // crew, second number
  const Extended t8 = (static_cast<Extended>(current.ArmamentCount) / 1.12L) *
                      static_cast<Extended>(current.ArmamentFactor);
  const Extended t9 = 75 * static_cast<Extended>(calibreFactor);

  Extended s = t1;
  for (Extended t : {t2, t3, t4, t5, t6, t7, t8, t9}) s = s + t;
  // Only a pasted exponent can make a term overflow; an infinity, or the NaN
  // of two opposite infinities, is what it leaves in the sum.
  if (!std::isfinite(s)) throw EOverflow();

  const Extended ninth = s / 9;
  if (current.ClassDivisor == 0) {
    // Zero only while no class was ever recognised.
    if (ninth == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  const Extended r80 = ninth / static_cast<Extended>(current.ClassDivisor);
  if (!std::isfinite(r80)) throw EOverflow();
  const auto r = static_cast<double>(r80);
  if (std::isinf(r)) throw EOverflow();
  return r;
}

RatingOutcome Rate(const RatingInputs& inputs, const ClassCoefficients& current,
                   std::string_view separator) {
  for (std::string_view text : inputs.edits) {
    if (text.empty()) return RatingIncomplete{};
  }
  if (inputs.calibre.empty()) return RatingIncomplete{};
  if (inputs.shipClass == kClassPlaceholder) return RatingNoClass{};

  // The calibre is converted before the fields, so its error comes first.
  const Extended calibre = TextToNumber(inputs.calibre, separator);
  double calibreFactor = 4.6;  // 42 and every other calibre, whatever the class
  if (calibre == 12) {
    calibreFactor = current.CaliberFactor12;
  } else if (calibre == 16) {
    calibreFactor = current.CaliberFactor16;
  } else if (calibre == 24) {
    calibreFactor = current.CaliberFactor24;
  } else if (calibre == 32) {
    calibreFactor = current.CaliberFactor32;
  }

  std::array<Extended, 7> x{};
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = TextToNumber(inputs.edits[i], separator);

  return RatingLabel{FormatRating(RateValues(x, calibreFactor, current))};
}

}  // namespace zmr
