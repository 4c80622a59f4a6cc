// SPDX-License-Identifier: MIT
// What the window's own controls (the flat buttons, the rating) share: a
// window class registered on first use, and a state object that lives as
// long as the control's window.
#pragma once

#include <windows.h>

namespace zmr::win32 {

struct ControlClass {
  const wchar_t* name;
  WNDPROC procedure;
  UINT style;             // CS_DBLCLKS, say
  const wchar_t* cursor;  // IDC_ARROW, say
};

// Creates a visible child control of `kind` with `id`, showing `text`. The
// class is registered with the first control of its kind; a class that
// cannot be, or a control that cannot be made, throws StartFailure.
HWND CreateCustomControl(const ControlClass& kind, HWND parent, int id, const wchar_t* text);

// Puts the control at `place` (client pixels of its parent) in `font`.
void PlaceCustomControl(HWND control, const RECT& place, HFONT font);

// The control's state, made at WM_NCCREATE and deleted at WM_NCDESTROY by
// KeepState, which a control's procedure calls first with every message.
template <typename State>
State& StateOf(HWND control) {
  return *reinterpret_cast<State*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

template <typename State>
void KeepState(HWND control, UINT message) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new State));
  } else if (message == WM_NCDESTROY) {
    delete &StateOf<State>(control);
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  }
}

}  // namespace zmr::win32
