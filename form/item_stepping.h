// SPDX-License-Identifier: MIT
// A box's item stepped by the keyboard or the wheel, where a view steps it
// itself (the page; the desktop boxes step their own as these rules say).
#pragma once

#include <cstddef>
#include <optional>

#include "form/window_layout.h"

namespace zmr {

// The item a step of +1 (down) or -1 (up) chooses in a box of `count` items
// showing item `current`, or nothing when the step goes nowhere. A text
// that is no item (the class placeholder) steps down to the first item and
// up to nothing; neither end wraps.
//   current 2, +1 -> 3    current 0, -1 -> none    current 4 of 5, +1 -> none
//   none, +1 -> 0         none, -1 -> none
constexpr std::optional<std::size_t> SteppedItem(std::optional<std::size_t> current, int step,
                                                 std::size_t count) {
  if (count == 0 || step == 0) return std::nullopt;
  if (!current) return step > 0 ? std::optional<std::size_t>(0) : std::nullopt;
  if (step < 0) {
    const auto back = static_cast<std::size_t>(-step);
    return *current >= back ? std::optional<std::size_t>(*current - back) : std::nullopt;
  }
  const std::size_t next = *current + static_cast<std::size_t>(step);
  return next < count ? std::optional<std::size_t>(next) : std::nullopt;
}

// The row an open list highlights after a move of `step` rows (the arrows
// one, PageDown and PageUp kListPageStep) from row `current`, or from just
// above the first where none is highlighted: held at the first and last.
//   current 2, +1 -> 3    current 0, -1 -> 0    none, +1 -> 0
//   current 10 of 17, +7 -> 16    none, +7 -> 6
constexpr std::size_t MovedHighlight(std::optional<std::size_t> current, int step,
                                     std::size_t count) {
  const long long from = current ? static_cast<long long>(*current) : -1;
  const long long to = from + step;
  const auto last = static_cast<long long>(count) - 1;
  return static_cast<std::size_t>(to < 0 ? 0 : (to > last ? (last < 0 ? 0 : last) : to));
}

// PageDown and PageUp in an open list: a list's height less the one row
// that stays in sight.
inline constexpr int kListPageStep = kListRows - 1;

}  // namespace zmr
