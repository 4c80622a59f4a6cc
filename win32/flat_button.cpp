// SPDX-License-Identifier: MIT
#include "win32/flat_button.h"

#include <windowsx.h>

#include "win32/custom_control.h"
#include "win32/dc_selection.h"
#include "win32/parent_background.h"
#include "win32/pixel_edges.h"
#include "win32/whole_factor.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

// Draws and runs a button that is flat at rest, raised under the mouse and sunken while pressed.
// Mouse messages change the ButtonState kept with the window and invalidate it; Paint derives the
// look from that state. A press captures the mouse, so the release arrives here wherever it
// happens, and a release over the button sends the parent WM_COMMAND.
constexpr wchar_t kClassName[] = L"ZmrFlatButton";

struct ButtonState {
  // Borrowed through WM_SETFONT and not deleted here, so it must stay valid while the button uses
  // it.
  HFONT font = nullptr;
  bool hot = false;       // the mouse is over it
  bool pressing = false;  // the left button went down on it and is held
  bool inside = false;    // while pressing: the mouse is over it
};

ButtonState& State(HWND button) { return StateOf<ButtonState>(button); }

// Signed coordinates matter: under capture the mouse can be left of the button or above it. The
// right and bottom edges are outside: at a width of 80, x = 79 is in and 80 is not.
bool Contains(HWND button, LPARAM lParam) {
  RECT area;
  GetClientRect(button, &area);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&area, at) != FALSE;
}

void Paint(HWND button) {
  const ButtonState& state = State(button);
  BufferedPaint paint(button);
  HDC dc = paint.dc();
  DrawParentBackground(button, dc);
  // A press dragged off the button has pressing set and inside clear, so neither flag holds and it
  // looks flat until the mouse returns.
  const bool down = state.pressing && state.inside;
  const bool raised = !down && state.hot && !state.pressing;
  const int n = WholeFactorOf(button);
  if (down || raised) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    FillTopLeftEdge(dc, paint.area(), down ? dark : light, n);
    FillBottomRightEdge(dc, paint.area(), down ? light : dark, n);
  }
  RECT label = paint.area();
  if (down) OffsetRect(&label, n, n);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const DcSelection font(dc, state.font);
  const std::wstring caption = WindowText(button);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  KeepState<ButtonState>(button, message);
  switch (message) {
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(State(button).font);
    case WM_SETFONT:
      State(button).font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, FALSE);
      return result;
    }
    case WM_ERASEBKGND:
      // Reports the erasing as done, so that no separate wipe shows before Paint draws.
      return 1;
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_MOUSEMOVE: {
      ButtonState& state = State(button);
      const bool inside = Contains(button, lParam);
      if (!state.hot) {
        // A leave request is used up by its WM_MOUSELEAVE, which clears hot; the next move then
        // asks again.
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, button, 0};
        TrackMouseEvent(&leave);
      }
      if (!state.hot || state.inside != inside) {
        state.hot = true;
        state.inside = inside;
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      State(button).hot = false;
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      ButtonState& state = State(button);
      state.pressing = true;
      state.inside = true;
      SetCapture(button);
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONUP: {
      ButtonState& state = State(button);
      if (!state.pressing) return 0;
      const bool click = Contains(button, lParam);
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that handler would
      // otherwise take this for an interrupted press.
      state.pressing = false;
      // Moves during the press set hot even outside the button, so the release sets it by where
      // the mouse really is.
      state.hot = click;
      ReleaseCapture();
      InvalidateRect(button, nullptr, FALSE);
      // Last: the click may close the window.
      if (click) {
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message window opened): no click.
      if (State(button).pressing) {
        State(button).pressing = false;
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(button, message, wParam, lParam);
}

}  // namespace

// The class style is 0, without CS_DBLCLKS, so the second press of a double click comes as another
// WM_LBUTTONDOWN and counts as a click of its own.
HWND CreateFlatButton(HWND parent, int id, const wchar_t* caption) {
  return CreateCustomControl({kClassName, ButtonProc, 0, IDC_ARROW}, parent, id, caption);
}

}  // namespace zmr::win32
