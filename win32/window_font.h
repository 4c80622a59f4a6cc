// SPDX-License-Identifier: MIT
// The window's fonts: Arial, or Liberation Sans, whose metrics are Arial's,
// where Arial is missing (as under wine); the heights in pixels.
#pragma once

#include <windows.h>

namespace zmr::win32 {

// Made once and kept for the program's life.
HFONT WindowFont(int pixelHeight, bool bold);

}  // namespace zmr::win32
