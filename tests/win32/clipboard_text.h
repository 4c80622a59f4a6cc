// SPDX-License-Identifier: MIT
// A text put on the clipboard by a test, as another program puts it there.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace zmr::win32 {

// True once the clipboard holds `text`. The window keeps the clipboard open
// while a message box that a paste opened is shown, so this tries again for
// a while before it gives up, the clipboard keeping what it had.
inline bool PutOnTheClipboard(HWND owner, const std::wstring& text) {
  for (int tries = 0; !OpenClipboard(owner); ++tries) {
    if (tries == 20) return false;
    Sleep(10);
  }
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return put;
}

}  // namespace zmr::win32
