// SPDX-License-Identifier: MIT
// The fixed table of ship classes and the lookup of a class box text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/extended.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {

// The seven coefficients of one ship class. The window keeps one such value,
// the current class coefficients: all zero until a class is recognised.
struct ClassCoefficients {
  double ClassDivisor = 0;
  double ArmamentFactor = 0;
  double CaliberFactor12 = 0;
  double CaliberFactor16 = 0;
  double CaliberFactor24 = 0;
  double CaliberFactor32 = 0;
  std::int32_t ArmamentCount = 0;

  friend bool operator==(const ClassCoefficients&, const ClassCoefficients&) = default;
};

struct ShipClassRow {
  std::string_view name;  // UTF-8, exactly as listed in the class box
  ClassCoefficients coefficients;
};

inline constexpr std::size_t kShipClassCount = 17;

// The 17 classes in the order of the class box.
const std::array<ShipClassRow, kShipClassCount>& ShipClassTable();

// The row whose name equals the text byte for byte, or nullptr. No trimming,
// no case folding: "Фрегат " and "фрегат" name no class.
const ShipClassRow* FindShipClass(std::string_view text);

// What the class box's change does before it rates: a text naming a class
// replaces all seven current coefficients; any other text leaves them as they
// are. Returns whether a class was recognised.
bool LookUpClass(std::string_view text, ClassCoefficients& current);

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
