// SPDX-License-Identifier: MIT
#include "win32/rating_label.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/window_layout.h"
#include "win32/colours.h"
#include "win32/context_menu.h"
#include "win32/custom_control.h"
#include "win32/dc_selection.h"
#include "win32/device_context.h"
#include "win32/parent_background.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

// Draws one line of text over the parent's picture and lets the mouse select and copy it.
// LabelProc works on a LabelState for each label, which holds the font and the two ends of the
// selection. Painting and hit testing both take their character places from CharacterEdges, so a
// click finds the boundaries that were drawn. The selection is changed through Select, which asks
// for a repaint, and read back for copying and for the menu by SelectedText.
constexpr wchar_t kClassName[] = L"ZmrRatingLabel";

struct LabelState {
  // Borrowed from whoever sent WM_SETFONT: the label does not delete it, so it must outlive its
  // use here.
  HFONT font = nullptr;
  int anchor = 0;  // where the selection began, in characters
  int caret = 0;   // where it ends
  // Raised by a button press, lowered by the release, a loss of capture or a new text; mouse moves
  // change the selection only while it is up.
  bool dragging = false;
};

LabelState& State(HWND label) { return StateOf<LabelState>(label); }

// Where each character boundary of the text lies, in client x: edges[i] is
// the left of character i, edges.back() the end of the text. Centred on
// the label, also when the text is wider than it.
std::vector<int> CharacterEdges(HWND label, HDC dc, const std::wstring& text) {
  std::vector<int> edges(text.size() + 1, 0);
  SIZE extent{0, 0};
  if (!text.empty()) {
    std::vector<int> ends(text.size());
    // With no fit count asked for, the width limit of 0 is ignored. Each entry is the text's width
    // up to and including that character, so the entries are copied one place on and edges[0]
    // stays 0.
    GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(),
                          &extent);
    std::copy(ends.begin(), ends.end(), edges.begin() + 1);
  }
  RECT area;
  GetClientRect(label, &area);
  // In a label 200 wide, a text of 60 begins at 70 and one of 260 at -30, cut equally at both
  // ends.
  const int left = (area.right - extent.cx) / 2;
  for (int& edge : edges) edge += left;
  return edges;
}

// The character boundary nearest to x.
int PositionAt(HWND label, int x) {
  const std::wstring text = WindowText(label);
  const WindowDc dc(label);
  // Measured in the font Paint uses, or the boundaries would not match the characters on the
  // screen.
  const DcSelection font(dc.get(), State(label).font);
  const std::vector<int> edges = CharacterEdges(label, dc.get(), text);
  // A tie stays with the earlier boundary: with edges 70, 80, 90, x = 76 gives 1 and x = 75 gives
  // 0. An x beyond either end gives the first or last boundary.
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(edges.size()); ++i) {
    if (std::abs(edges[static_cast<std::size_t>(i)] - x) <
        std::abs(edges[static_cast<std::size_t>(nearest)] - x)) {
      nearest = i;
    }
  }
  return nearest;
}

void Select(HWND label, int anchor, int caret) {
  LabelState& state = State(label);
  state.anchor = anchor;
  state.caret = caret;
  InvalidateRect(label, nullptr, FALSE);
}

std::wstring SelectedText(HWND label) {
  const LabelState& state = State(label);
  // A drag to the left puts the caret before the anchor: anchor 5 and caret 2 select characters 2
  // to 4.
  const auto start = static_cast<std::size_t>(std::min(state.anchor, state.caret));
  const auto end = static_cast<std::size_t>(std::max(state.anchor, state.caret));
  const std::wstring text = WindowText(label);
  // Positions past the end count as no selection; substr would throw for a start beyond the text.
  if (end > text.size()) return {};
  return text.substr(start, end - start);
}

void Copy(HWND label) {
  const std::wstring selected = SelectedText(label);
  // An empty selection leaves the clipboard's content alone. Past this line the clipboard is open
  // and must be closed again.
  if (selected.empty() || !OpenClipboard(label)) return;
  EmptyClipboard();
  // CF_UNICODETEXT must end in a null, hence one character more.
  const std::size_t bytes = (selected.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::copy_n(selected.c_str(), selected.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // The clipboard owns the memory once it has taken it.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void Paint(HWND label) {
  const LabelState& state = State(label);
  BufferedPaint paint(label);
  HDC dc = paint.dc();
  DrawParentBackground(label, dc);
  const std::wstring text = WindowText(label);
  const DcSelection font(dc, state.font);
  const std::vector<int> edges = CharacterEdges(label, dc, text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourRef(kNavy));
  const int length = static_cast<int>(text.size());
  ExtTextOutW(dc, edges.front(), 0, 0, nullptr, text.c_str(), static_cast<UINT>(length), nullptr);
  // Clamped because `edges` has entries only for 0 to `length`.
  const int start = std::clamp(std::min(state.anchor, state.caret), 0, length);
  const int end = std::clamp(std::max(state.anchor, state.caret), 0, length);
  if (start < end) {
    // The selected characters again, over the highlight, drawn by the same
    // call as the whole text so that they land on the same pixels.
    const RECT highlight{edges[static_cast<std::size_t>(start)], 0,
                         edges[static_cast<std::size_t>(end)], paint.area().bottom};
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    // ETO_OPAQUE fills the rectangle with the background colour even in transparent mode;
    // ETO_CLIPPED keeps the unselected characters from being redrawn.
    ExtTextOutW(dc, edges.front(), 0, ETO_OPAQUE | ETO_CLIPPED, &highlight, text.c_str(),
                static_cast<UINT>(length), nullptr);
  }
}

void ShowMenu(HWND label, LPARAM lParam) {
  TextState state;
  state.hasText = GetWindowTextLengthW(label) > 0;
  state.hasSelection = !SelectedText(label).empty();
  state.readOnly = true;
  const auto chosen =
      ChooseFromMenu(label, MenuPoint(lParam), ContextMenu(MenuOwner::Rating, state));
  if (chosen == MenuAction::Copy) Copy(label);
  if (chosen == MenuAction::SelectAll) Select(label, 0, GetWindowTextLengthW(label));
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  KeepState<LabelState>(label, message);
  switch (message) {
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(State(label).font);
    case WM_SETFONT:
      State(label).font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_SETTEXT: {
      // A new rating drops the selection of the old one.
      const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
      State(label).dragging = false;
      Select(label, 0, 0);
      return result;
    }
    case WM_ERASEBKGND:
      // Claims the erasing as done, since Paint covers the whole client area; erasing first would
      // flicker.
      return 1;
    case WM_PAINT:
      Paint(label);
      return 0;
    case WM_LBUTTONDOWN: {
      const int at = PositionAt(label, GET_X_LPARAM(lParam));
      Select(label, at, at);
      State(label).dragging = true;
      // Keeps moves and the release coming while the mouse is outside the label, where x may be
      // negative.
      SetCapture(label);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (State(label).dragging)
        Select(label, State(label).anchor, PositionAt(label, GET_X_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONUP:
      if (State(label).dragging) {
        // Lowered first, because ReleaseCapture sends WM_CAPTURECHANGED back to this procedure
        // before it returns.
        State(label).dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window may take the capture in the middle of a drag, and then no release arrives
      // here.
      State(label).dragging = false;
      return 0;
    case WM_LBUTTONDBLCLK:
      Select(label, 0, GetWindowTextLengthW(label));
      return 0;
    case WM_CONTEXTMENU:
      ShowMenu(label, lParam);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(label, message, wParam, lParam);
}

}  // namespace

HWND CreateRatingLabel(HWND parent, int id) {
  // Without CS_DBLCLKS Windows would send a second plain press instead of WM_LBUTTONDBLCLK.
  return CreateCustomControl({kClassName, LabelProc, CS_DBLCLKS, IDC_IBEAM}, parent, id, L"");
}

}  // namespace zmr::win32
