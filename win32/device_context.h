// SPDX-License-Identifier: MIT
// Device contexts for the length of a scope: a memory DC to draw into a
// bitmap (CreateCompatibleDC, DeleteDC) and a window's or the screen's own
// (GetDC, ReleaseDC).
#pragma once

#include <windows.h>

namespace zmr::win32 {

class MemoryDc {
 public:
  // Compatible with `like`; with the screen where `like` is null.
  explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDc() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

class WindowDc {
 public:
  // The client area's DC of `window`; the whole screen's where it is null.
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace zmr::win32
