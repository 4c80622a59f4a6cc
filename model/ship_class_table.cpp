// SPDX-License-Identifier: MIT
#include "model/ship_class_table.h"

namespace zmr {
inline namespace ZMR_ARITHMETIC {
namespace {

// Five groups share their six floats and differ only in the armament count;
// every row is still written out whole. tools/rating-oracle keeps a copy
// typed apart, and the model's tests hold this one to it.
constexpr ClassCoefficients Ship(double divisor, double armament, double c12, double c16,
                                 double c24, double c32, std::int32_t count) {
  return {divisor, armament, c12, c16, c24, c32, count};
}

constexpr std::array<ShipClassRow, kShipClassCount> kTable = {{
    {"Мановар", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 102)},
    {"Бэттлшип", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 80)},
    {"Линкор", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 66)},
    {"Варшип", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 56)},
    {"Фрегат", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 46)},
    // Not "Галлеон" below: a capital Т and a blank come first.
    {"Т Галлеон", Ship(0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 36)},
    {"Корвет", Ship(0.75, 0.64, 3.5125, 3.7825, 4.1425, 4.18, 32)},
    {"Пинас", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 18)},
    {"Галлеон", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 20)},
    {"Бриг", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 16)},
    {"Флейт", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 18)},
    {"Каравелла", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 30)},
    {"Шхуна", Ship(0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 20)},
    {"Люггер", Ship(0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 12)},
    {"Шлюп", Ship(0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 16)},
    {"Барк", Ship(0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 16)},
    {"Баркас", Ship(1.3, 0.16, 2.95, 3.45, 3.95, 4.0, 8)},
}};

}  // namespace

const std::array<ShipClassRow, kShipClassCount>& ShipClassTable() { return kTable; }

const ShipClassRow* FindShipClass(std::string_view text) {
  for (const ShipClassRow& row : kTable) {
    if (row.name == text) return &row;
  }
  return nullptr;
}

bool LookUpClass(std::string_view text, ClassCoefficients& current) {
  const ShipClassRow* row = FindShipClass(text);
  if (row == nullptr) return false;
  current = row->coefficients;
  return true;
}

}  // namespace ZMR_ARITHMETIC
}  // namespace zmr
