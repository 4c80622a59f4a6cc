// SPDX-License-Identifier: MIT
// The window keeps its whole factor (form/whole_factor.h: WholeFactor(dpi,
// USER_DEFAULT_SCREEN_DPI)) on itself, the one place the window and each of
// its controls read it from (WholeFactorOf), so that all draw at the factor
// the window was last laid out at, which WM_DPICHANGED changes.
#pragma once

#include <windows.h>

#include "form/geometry.h"
#include "form/whole_factor.h"

namespace zmr::win32 {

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
