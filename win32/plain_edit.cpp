// SPDX-License-Identifier: MIT
#include "win32/plain_edit.h"

#include "form/window_layout.h"
#include "win32/pixel_edges.h"
#include "win32/text_line.h"
#include "win32/whole_factor.h"

namespace zmr::win32 {
namespace {

// Where the edit lies inside the field: the text's line (text_line.h).
RECT EditPlace(const RECT& place, int lineHeight, int factor) {
  const int frame = kFieldFrameWidth * factor;
  const int top = place.top + LineTop(place.bottom - place.top, frame, lineHeight, factor);
  // With a one-pixel frame and a two-pixel margin, at factor 2 the edit begins 2 + 4 = 6 pixels
  // right of the field's left side.
  const int left = place.left + frame + kTextMargin * factor;
  const int right = place.right - frame - kTextMargin * factor;
  return {left, top, right, top + lineHeight};
}

}  // namespace

// The edit is created with no size and stays unseen until PlacePlainEdit gives it a place and
// font. The result is null when Windows could not create it.
HWND CreatePlainEdit(HWND parent, int id, int maxLength) {
  HWND field = CreateWindowExW(
      0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, 0, 0, 0, 0,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  // Zero or less leaves the edit's default limit. The limit binds what the user enters, not a text
  // the program sets.
  if (field != nullptr && maxLength > 0) {
    SendMessageW(field, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  }
  return field;
}

void PlacePlainEdit(HWND field, const RECT& place, HFONT font) {
  const int factor = WholeFactorOf(field);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // EditPlace already leaves the margin outside the edit, so margins inside it would push the text
  // in twice.
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  const RECT edit = EditPlace(place, LineHeight(font), factor);
  SetWindowPos(field, nullptr, edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Needs the same `place` and factor as PlacePlainEdit used, or the frame and the edit come apart.
void PaintPlainEditFrame(HDC dc, const RECT& place, COLORREF background, COLORREF frame,
                         int factor) {
  const int width = kFieldFrameWidth * factor;
  FillArea(dc, {place.left + width, place.top + width, place.right - width, place.bottom - width},
           background);
  FillFrame(dc, place, frame, width);
}

}  // namespace zmr::win32
