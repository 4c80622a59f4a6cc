// SPDX-License-Identifier: MIT
// The window's fonts as the form says them (window_layout.h): the first of
// its families that Windows has (Arial; under wine Liberation Sans, whose
// metrics are Arial's), the height in pixels at the window's whole factor.
#pragma once

#include <windows.h>

#include "form/window_layout.h"

namespace zmr::win32 {

// Made once for each size and kept for the program's life.
HFONT WindowFont(FontSpec wanted, int factor);

}  // namespace zmr::win32
