// SPDX-License-Identifier: MIT
// The nine inputs of a rating as one record, in the window's order from top
// to bottom: the class box, hull, speed, manoeuvrability, close-hauled
// ability, hold, the two crew numbers and the calibre box. The window, the
// companion's command line and its batch columns list them in this order,
// and every table of cases holds them so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace zmr {

template <typename Text>
struct ShipInputs {
  Text shipClass;        // the class box: a class name, the placeholder or any text
  Text hull;             // "Корпус"
  Text speed;            // "Скорость"
  Text manoeuvrability;  // "Маневренность"
  Text closeHauled;      // "Бейдевинд"
  Text hold;             // "Трюм"
  Text crew1;            // "Команда м/о", left of the slash
  Text crew2;            // right of the slash
  Text calibre;          // the calibre box

  friend bool operator==(const ShipInputs&, const ShipInputs&) = default;
};

inline constexpr std::size_t kShipInputCount = 9;

// The texts exactly as the inputs hold them, UTF-8.
using RatingInputs = ShipInputs<std::string_view>;
// The same texts, owned.
using RatingTexts = ShipInputs<std::string>;

// Each input passed through `f`, every one in its own place.
template <typename Text, typename F>
auto Transform(const ShipInputs<Text>& in, F f) -> ShipInputs<std::decay_t<decltype(f(in.hull))>> {
  return {f(in.shipClass), f(in.hull),  f(in.speed), f(in.manoeuvrability), f(in.closeHauled),
          f(in.hold),      f(in.crew1), f(in.crew2), f(in.calibre)};
}

// Views of owned texts, valid while `texts` is.
inline RatingInputs ViewsOf(const RatingTexts& texts) {
  return Transform(texts, [](const std::string& text) { return std::string_view(text); });
}

}  // namespace zmr
