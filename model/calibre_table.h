// SPDX-License-Identifier: MIT
// The gun calibres the calibre box lists, and the coefficient of the class
// that each selects: listed once, for the box and the rating alike.
#pragma once

#include <array>
#include <string_view>

#include "model/extended.h"
#include "model/ship_class_table.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

struct CalibreRow {
  std::string_view text;  // as the calibre box lists it
  int pounds;
  // The class's own factor for this calibre; null for 42, which takes
  // kOtherCalibreFactor whatever the class.
  double ClassCoefficients::*factor;
};

// In the order of the box, which is also the order the rating compares them in.
inline constexpr std::array<CalibreRow, 5> kCalibres = {{
    {"12", 12, &ClassCoefficients::CaliberFactor12},
    {"16", 16, &ClassCoefficients::CaliberFactor16},
    {"24", 24, &ClassCoefficients::CaliberFactor24},
    {"32", 32, &ClassCoefficients::CaliberFactor32},
    {"42", 42, nullptr},
}};

// The calibre coefficient D of 42 and of every value the box does not list:
// the double nearest to 4.6.
inline constexpr double kOtherCalibreFactor = 4.6;

// D for a converted calibre text: the current class's factor of the row whose
// pounds equal the value exactly ("12,0" and " 12" select 12), otherwise
// kOtherCalibreFactor.
double CalibreFactor(const Extended& calibre, const ClassCoefficients& current);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
