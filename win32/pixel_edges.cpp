// SPDX-License-Identifier: MIT
#include "win32/pixel_edges.h"

namespace zmr::win32 {

void FillArea(HDC dc, const RECT& area, COLORREF colour) {
  // The stock DC brush: no brush is made for each colour.
  const COLORREF previous = SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, previous);
}

void FillTopLeftEdge(HDC dc, const RECT& area, COLORREF colour) {
  FillArea(dc, {area.left, area.top, area.right, area.top + 1}, colour);
  FillArea(dc, {area.left, area.top, area.left + 1, area.bottom}, colour);
}

void FillBottomRightEdge(HDC dc, const RECT& area, COLORREF colour) {
  FillArea(dc, {area.left, area.bottom - 1, area.right, area.bottom}, colour);
  FillArea(dc, {area.right - 1, area.top, area.right, area.bottom}, colour);
}

void FillFrame(HDC dc, const RECT& area, COLORREF colour) {
  FillTopLeftEdge(dc, area, colour);
  FillBottomRightEdge(dc, area, colour);
}

}  // namespace zmr::win32
