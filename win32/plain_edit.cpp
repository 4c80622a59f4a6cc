// SPDX-License-Identifier: MIT
#include "win32/plain_edit.h"

#include "win32/pixel_edges.h"
#include "win32/text_line.h"

namespace zmr::win32 {
namespace {

constexpr int kFrame = 1;

// Where the edit lies inside the field: the text's line (text_line.h).
RECT EditPlace(const Rect& place, int lineHeight) {
  const int top = place.top + LineTop(place.height, kFrame, lineHeight);
  const int left = place.left + kFrame + kTextMargin;
  const int right = place.left + place.width - kFrame - kTextMargin;
  return {left, top, right, top + lineHeight};
}

}  // namespace

HWND CreatePlainEdit(HWND parent, int id, const Rect& place, HFONT font, int maxLength) {
  const RECT edit = EditPlace(place, LineHeight(font));
  HWND field = CreateWindowExW(
      0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, edit.left,
      edit.top, edit.right - edit.left, edit.bottom - edit.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  if (maxLength > 0) SendMessageW(field, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  return field;
}

void PaintPlainEditFrame(HDC dc, const Rect& place, COLORREF background) {
  const RECT outer{place.left, place.top, place.left + place.width, place.top + place.height};
  FillArea(dc,
           {outer.left + kFrame, outer.top + kFrame, outer.right - kFrame, outer.bottom - kFrame},
           background);
  FillFrame(dc, outer, GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace zmr::win32
