// SPDX-License-Identifier: MIT
// One-pixel edges and plain areas, filled, pixel for pixel as the Qt view
// fills its edges.
#pragma once

#include <windows.h>

namespace zmr::win32 {

void FillTopLeftEdge(HDC dc, const RECT& area, COLORREF colour);
void FillBottomRightEdge(HDC dc, const RECT& area, COLORREF colour);
void FillFrame(HDC dc, const RECT& area, COLORREF colour);
void FillArea(HDC dc, const RECT& area, COLORREF colour);

}  // namespace zmr::win32
