// SPDX-License-Identifier: MIT
#include "win32/custom_control.h"

#include <set>
#include <string>

namespace zmr::win32 {

HWND CreateCustomControl(const ControlClass& kind, HWND parent, int id, RECT place,
                         const wchar_t* text, HFONT font) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  static std::set<std::wstring> registered;
  if (registered.insert(kind.name).second) {
    WNDCLASSW description{};
    description.style = kind.style;
    description.lpfnWndProc = kind.procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, kind.cursor);
    description.lpszClassName = kind.name;
    RegisterClassW(&description);
  }
  HWND control =
      CreateWindowExW(0, kind.name, text, WS_CHILD | WS_VISIBLE, place.left, place.top,
                      place.right - place.left, place.bottom - place.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace zmr::win32
