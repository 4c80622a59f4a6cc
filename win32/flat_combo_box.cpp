// SPDX-License-Identifier: MIT
#include "win32/flat_combo_box.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "form/item_stepping.h"
#include "form/mouse_wheel.h"
#include "form/window_layout.h"
#include "win32/colours.h"
#include "win32/pixel_edges.h"
#include "win32/text_line.h"
#include "win32/whole_factor.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

RECT ButtonRect(const RECT& client, int factor) {
  const int frame = kBoxFrameWidth * factor;
  return {client.right - frame - kBoxButtonWidth * factor, client.top + frame, client.right - frame,
          client.bottom - frame};
}

// The down arrow, where the layout places it (window_layout.h).
void PaintArrow(HDC dc, const RECT& button, bool down, COLORREF colour, int factor) {
  const int n = factor;
  const int shift = down ? n : 0;
  const int left = button.left + kArrowLeft * n + shift;
  const int top = button.top + ArrowTop((button.bottom - button.top) / n) * n + shift;
  for (int row = 0; row < kArrowHeight; ++row) {
    FillArea(dc,
             {left + row * n, top + row * n, left + (kArrowWidth - row) * n, top + (row + 1) * n},
             colour);
  }
}

void Paint(HWND box) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(box, &paint);
  RECT client;
  GetClientRect(box, &client);
  // The parent says the box's colour, as it does for its text part.
  auto background = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(box), WM_CTLCOLOREDIT,
                                                          reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(box)));
  if (background == nullptr) background = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &client, background);
  const int n = WholeFactorOf(box);
  FillFrame(dc, client, ColourRef(kBoxFrameOuter), n);
  const RECT inner{client.left + n, client.top + n, client.right - n, client.bottom - n};
  FillFrame(dc, inner, ColourRef(kBoxFrameInner), n);
  const RECT button = ButtonRect(client, n);
  FillArea(dc, button, GetSysColor(COLOR_BTNFACE));
  const bool down = SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
  FillArea(dc, {button.left, button.top, button.left + n, button.bottom},
           GetSysColor(down ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
  PaintArrow(dc, button, down, GetSysColor(COLOR_BTNTEXT), n);
  EndPaint(box, &paint);
}

// The text part where the flat frame leaves it, its line placed as in a
// field (text_line.h). The box puts it back on a change of font or size,
// after which this runs again.
void PlaceEditPart(HWND box) {
  RECT client;
  GetClientRect(box, &client);
  const int lineHeight = LineHeight(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  const int n = WholeFactorOf(box);
  const int top = LineTop(client.bottom, kBoxFrameWidth * n, lineHeight, n);
  const int left = (kBoxFrameWidth + kTextMargin) * n;
  const int right = ButtonRect(client, n).left - kTextMargin * n;
  HWND edit = EditPartOf(box);
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  SetWindowPos(edit, nullptr, left, top, right - left, lineHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box's item stepped by the form's rule, chosen as from its list: the
// list's own stepping went from the placeholder up to the first item.
void StepItem(HWND box, int step) {
  const std::wstring text = WindowText(box);
  const auto found = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(text.c_str()));
  const std::optional<std::size_t> current =
      found == CB_ERR ? std::nullopt : std::optional(static_cast<std::size_t>(found));
  const auto count = static_cast<std::size_t>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  const std::optional<std::size_t> next = SteppedItem(current, step, count);
  if (!next) return;
  SendMessageW(box, CB_SETCURSEL, *next, 0);
  SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                         DWORD_PTR /*data*/) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(box);
      return 0;
    case WM_MOUSEWHEEL:
      // An open list scrolls as lists do.
      if (SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0)) break;
      if (WheelTurnsInput(InputKind::Box, GetFocus() == EditPartOf(box))) {
        // Towards the person, the next item.
        StepItem(box, GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1);
      }
      return 0;
    case WM_SIZE:
    case WM_SETFONT: {
      const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
      PlaceEditPart(box);
      return result;
    }
    case CB_SETITEMHEIGHT: {
      const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
      if (static_cast<int>(wParam) == -1) PlaceEditPart(box);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, BoxProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void MeasureListItem(MEASUREITEMSTRUCT& item, int itemHeight) {
  // The text part's height is set once the box exists; the list's rows here.
  if (item.itemID != static_cast<UINT>(-1)) item.itemHeight = static_cast<UINT>(itemHeight);
}

void DrawListItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillArea(item.hDC, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
  if (length <= 0) return;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  RECT label = item.rcItem;
  label.left += kTextMargin * WholeFactorOf(item.hwndItem);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &label,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

HWND EditPartOf(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box, &info);
  return info.hwndItem;
}

HWND CreateFlatComboBox(HWND parent, int id, const std::vector<std::string_view>& items) {
  HWND box = CreateWindowExW(0, L"COMBOBOX", L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                                 CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                             nullptr);
  if (box == nullptr) return nullptr;
  SetWindowSubclass(box, BoxProc, 0, 0);
  for (const std::string_view item : items) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  return box;
}

void PlaceFlatComboBox(HWND box, const RECT& place, HFONT font, int listRows, int itemHeight) {
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The list's rows: measured once as the box is created, and set again
  // here for a window drawn anew at another factor.
  SendMessageW(box, CB_SETITEMHEIGHT, 0, itemHeight);
  // The height given is the box's with its list open; the box sets its own
  // closed height from its font, and is brought to `place` below.
  const int height = place.bottom - place.top;
  SetWindowPos(box, nullptr, place.left, place.top, place.right - place.left,
               height + listRows * itemHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);
  // The closed box's height follows its text part's, plus what the box
  // adds around it, which differs between Windows and wine: set, measure,
  // correct.
  int textHeight =
      static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int step = 0; step < 3; ++step) {
    RECT now;
    GetWindowRect(box, &now);
    if (now.bottom - now.top == height) break;
    textHeight += height - (now.bottom - now.top);
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), textHeight);
  }
  PlaceEditPart(box);
  InvalidateRect(box, nullptr, FALSE);
}

}  // namespace zmr::win32
