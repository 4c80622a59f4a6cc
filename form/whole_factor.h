// SPDX-License-Identifier: MIT
// The one whole factor a view draws the window at. The window is laid out
// in the pixels of a 96-dpi screen (window_layout.h); on a denser one every
// rectangle, frame, font and the picture's pixels grow by the same whole
// number, so that at 2 the window is the 1x one at twice the size, crisp.
// The picture at 1.5 would double every other row of its pixels.
#pragma once

namespace zmr {

// The scale numerator/denominator rounded to the nearer whole, a half up,
// and at least 1. In dots per inch over 96:
//    96 (100 %) -> 1    120 (125 %) -> 1    144 (150 %) -> 2
//   192 (200 %) -> 2    240 (250 %) -> 3     72  (75 %) -> 1
constexpr int WholeFactor(int numerator, int denominator) {
  const int factor = (2 * numerator + denominator) / (2 * denominator);
  return factor < 1 ? 1 : factor;
}

}  // namespace zmr
