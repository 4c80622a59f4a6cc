// SPDX-License-Identifier: MIT
// Places and sizes in the window's client-area pixels, as designed: origin
// at the top left, y downwards. A view draws them at its whole factor.
#pragma once

namespace zmr {

struct Point {
  int x;
  int y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width;
  int height;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left;
  int top;
  int width;
  int height;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zmr
