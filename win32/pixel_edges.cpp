// SPDX-License-Identifier: MIT
#include "win32/pixel_edges.h"

namespace zmr::win32 {

// Fills rectangles in one solid colour; an edge is two such strips lying inside the area, and a
// frame is both edges together.
void FillArea(HDC dc, const RECT& area, COLORREF colour) {
  // The stock DC brush: no brush is made for each colour.
  const COLORREF previous = SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  // The DC's brush colour is put back, so a caller that uses DC_BRUSH itself finds its own colour
  // again.
  SetDCBrushColor(dc, previous);
}

void FillTopLeftEdge(HDC dc, const RECT& area, COLORREF colour, int width) {
  FillArea(dc, {area.left, area.top, area.right, area.top + width}, colour);
  FillArea(dc, {area.left, area.top, area.left + width, area.bottom}, colour);
}

void FillBottomRightEdge(HDC dc, const RECT& area, COLORREF colour, int width) {
  // A RECT's bottom and right lie just outside it: with bottom 20 and width 2 this strip covers
  // rows 18 and 19.
  FillArea(dc, {area.left, area.bottom - width, area.right, area.bottom}, colour);
  FillArea(dc, {area.right - width, area.top, area.right, area.bottom}, colour);
}

void FillFrame(HDC dc, const RECT& area, COLORREF colour, int width) {
  FillTopLeftEdge(dc, area, colour, width);
  FillBottomRightEdge(dc, area, colour, width);
}

}  // namespace zmr::win32
