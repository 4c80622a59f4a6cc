// SPDX-License-Identifier: MIT
// The window is laid out in the pixels of a 96-dpi screen (window_layout.h)
// and drawn at a whole factor of them, as the Linux window is: every
// rectangle, frame, font and the picture's pixels grow together, so that
// at 2 the window is the 1x one at twice the size, crisp.
//   - The factor is the screen's scale rounded to the nearer whole, a half
//     up, and at least 1: 120 dpi (125 %) gives 1, 144 dpi (150 %) and
//     192 dpi (200 %) give 2, 240 dpi (250 %) gives 3. The picture at 1.5
//     would double every other row of its pixels.
//   - The window keeps its factor on itself, where each of its controls
//     reads it (WholeFactorOf), so that a control draws at the factor the
//     window was last laid out at, which WM_DPICHANGED changes.
#pragma once

#include <windows.h>

#include "form/geometry.h"

namespace zmr::win32 {

constexpr int WholeFactor(UINT dpi) {
  const int factor =
      static_cast<int>((dpi + USER_DEFAULT_SCREEN_DPI / 2) / USER_DEFAULT_SCREEN_DPI);
  return factor < 1 ? 1 : factor;
}

constexpr RECT ScaledRect(const Rect& designed, int factor) {
  return {designed.left * factor, designed.top * factor, (designed.left + designed.width) * factor,
          (designed.top + designed.height) * factor};
}

// Kept on the top-level `window` until ForgetWholeFactor, at its end.
void KeepWholeFactor(HWND window, int factor);
void ForgetWholeFactor(HWND window);
// The factor of the top-level window that holds `window`; 1 where none is kept.
int WholeFactorOf(HWND window);

}  // namespace zmr::win32
