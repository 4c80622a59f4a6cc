// SPDX-License-Identifier: MIT
// Edges and plain areas, filled, pixel for pixel as the Qt view fills its
// edges: one pixel wide at 1x, `width` pixels at the window's whole factor.
#pragma once

#include <windows.h>

namespace zmr::win32 {

void FillTopLeftEdge(HDC dc, const RECT& area, COLORREF colour, int width = 1);
void FillBottomRightEdge(HDC dc, const RECT& area, COLORREF colour, int width = 1);
void FillFrame(HDC dc, const RECT& area, COLORREF colour, int width = 1);
void FillArea(HDC dc, const RECT& area, COLORREF colour);

}  // namespace zmr::win32
