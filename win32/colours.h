// SPDX-License-Identifier: MIT
// The form's colours (window_layout.h) in Windows' terms: its fixed ones as
// they are, the desktop's from the system's colour scheme, read each time.
#pragma once

#include <windows.h>

#include "form/window_layout.h"

namespace zmr::win32 {

inline COLORREF ColourRef(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

inline COLORREF ColourRef(DesktopColour colour) {
  switch (colour) {
    case DesktopColour::GreyText:
      return GetSysColor(COLOR_GRAYTEXT);
    case DesktopColour::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case DesktopColour::ButtonShadow:
      return GetSysColor(COLOR_BTNSHADOW);
    case DesktopColour::ButtonHighlight:
      return GetSysColor(COLOR_BTNHIGHLIGHT);
  }
  return GetSysColor(COLOR_WINDOWTEXT);
}

}  // namespace zmr::win32
