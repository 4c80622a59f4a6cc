// SPDX-License-Identifier: MIT
#include "model/calibre_table.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

double CalibreFactor(const Extended& calibre, const ClassCoefficients& current) {
  // The pounds as 80-bit values, made once: whole numbers, exact in any format.
  static const std::array<Extended, kCalibres.size()> pounds = [] {
    std::array<Extended, kCalibres.size()> values{};
    for (std::size_t i = 0; i < kCalibres.size(); ++i) values[i] = Extended(kCalibres[i].pounds);
    return values;
  }();
  for (std::size_t i = 0; i < kCalibres.size(); ++i) {
    if (kCalibres[i].factor != nullptr && calibre == pounds[i]) return current.*kCalibres[i].factor;
  }
  return kOtherCalibreFactor;
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
