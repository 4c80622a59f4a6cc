// SPDX-License-Identifier: MIT
#include "win32/custom_control.h"

#include "platform/wide_text.h"
#include "win32/window_class.h"

namespace zmr::win32 {

// Creates and places child controls that run on their own window procedures. A control starts with
// no size, so it cannot be seen until PlaceCustomControl gives it a rectangle.
HWND CreateCustomControl(const ControlClass& kind, HWND parent, int id, const wchar_t* text) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.style = kind.style;
  description.lpfnWndProc = kind.procedure;
  description.hInstance = instance;
  description.hCursor = LoadCursorW(nullptr, kind.cursor);
  description.lpszClassName = kind.name;
  RegisterWindowClassOnce(description);
  HWND control =
      CreateWindowExW(0, kind.name, text, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (control == nullptr) {
    // Read before the message is built: the calls that build it could overwrite the thread's last
    // error.
    const DWORD error = GetLastError();
    throw StartFailure("CreateWindowExW " + Utf8(kind.name), error);
  }
  return control;
}

void PlaceCustomControl(HWND control, const RECT& place, HFONT font) {
  // FALSE asks for no redraw yet; the control still has its old size here.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Needed even where the size stays the same, since the font may have changed.
  InvalidateRect(control, nullptr, FALSE);
}

}  // namespace zmr::win32
