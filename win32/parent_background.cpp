// SPDX-License-Identifier: MIT
#include "win32/parent_background.h"

namespace zmr::win32 {
namespace {

// Lets a control show its parent's picture beneath itself and repaint in one step: BufferedPaint
// opens the window's paint, offers a memory bitmap to draw in, and copies it to the screen when
// destroyed.
RECT ClientArea(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return area;
}

}  // namespace

void DrawParentBackground(HWND control, HDC dc) {
  HWND parent = GetParent(control);
  POINT origin{0, 0};
  MapWindowPoints(control, parent, &origin, 1);
  POINT previous;
  // For a control at (40, 25) in the parent the origin moves by (-40, -25), so the parent's pixel
  // there lands on the control's (0, 0).
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

BufferedPaint::BufferedPaint(HWND window)
    : screen_(window),
      area_(ClientArea(window)),
      memory_(screen_.dc()),
      bitmap_(CreateCompatibleBitmap(screen_.dc(), area_.right, area_.bottom)),
      selection_(memory_.get(), bitmap_.get()) {}

BufferedPaint::~BufferedPaint() {
  // Runs before the members are destroyed, while the bitmap is still selected and the window's
  // paint still open.
  BitBlt(screen_.dc(), 0, 0, area_.right, area_.bottom, memory_.get(), 0, 0, SRCCOPY);
}

}  // namespace zmr::win32
