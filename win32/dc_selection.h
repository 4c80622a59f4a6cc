// SPDX-License-Identifier: MIT
// An object (a font, a bitmap) selected into a device context for the
// length of a scope; the one it replaced is selected again at the end, so
// that the object can be deleted and the DC hands back what it came with.
#pragma once

#include <windows.h>

namespace zmr::win32 {

class DcSelection {
 public:
  DcSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~DcSelection() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  DcSelection(const DcSelection&) = delete;
  DcSelection& operator=(const DcSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace zmr::win32
