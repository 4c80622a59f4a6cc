// SPDX-License-Identifier: MIT
// Controls drawn over the window's picture, with nothing of their own
// behind their text, paint the picture first: the parent draws it into the
// control's device context (WM_PRINTCLIENT), shifted to the control's place.
// A transparent control would leave its old text behind instead.
#pragma once

#include <windows.h>

#include "win32/dc_selection.h"
#include "win32/device_context.h"
#include "win32/gdi_object.h"

namespace zmr::win32 {

void DrawParentBackground(HWND control, HDC dc);

// A device context for a whole repaint of `window` drawn off the screen and
// copied at once, so that the picture under a control's text never shows
// alone in between.
class BufferedPaint {
 public:
  explicit BufferedPaint(HWND window);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  HDC dc() const { return memory_.get(); }
  const RECT& area() const { return area_; }  // the window's client area

 private:
  // BeginPaint and EndPaint: the window's paint, ended last.
  class Painting {
   public:
    explicit Painting(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~Painting() { EndPaint(window_, &paint_); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    HDC dc() const { return dc_; }

   private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
  };

  Painting screen_;
  RECT area_{};
  MemoryDc memory_;
  Bitmap bitmap_;
  DcSelection selection_;
};

}  // namespace zmr::win32
