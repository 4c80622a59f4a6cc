// SPDX-License-Identifier: MIT
#include "win32/edit_part.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "form/character_codes.h"
#include "form/inserted_text.h"
#include "platform/wide_text.h"
#include "win32/context_menu.h"

namespace zmr::win32 {
namespace {

struct EditPart {
  TypedFilter filter;
  wchar_t highSurrogate = 0;  // the first half of a character outside the BMP
};

bool HasSelection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

bool IsListOpen(HWND edit) {
  HWND box = GetParent(edit);
  wchar_t kind[16] = {};
  GetClassNameW(box, kind, 16);
  return lstrcmpiW(kind, L"ComboBox") == 0 && SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void ShowMenu(HWND edit, LPARAM where) {
  // As a right click in any text does: the text takes the focus first.
  if (GetFocus() != edit) SetFocus(edit);
  TextState state;
  state.hasText = GetWindowTextLengthW(edit) > 0;
  state.hasSelection = HasSelection(edit);
  state.readOnly = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
  state.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
  state.clipboardHasText = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
  const auto chosen = ChooseFromMenu(edit, MenuPoint(where), ContextMenu(MenuOwner::Input, state));
  if (!chosen) return;
  switch (*chosen) {
    case MenuAction::Undo:
      SendMessageW(edit, EM_UNDO, 0, 0);
      break;
    case MenuAction::Cut:
      SendMessageW(edit, WM_CUT, 0, 0);
      break;
    case MenuAction::Copy:
      SendMessageW(edit, WM_COPY, 0, 0);
      break;
    case MenuAction::Paste:
      SendMessageW(edit, WM_PASTE, 0, 0);
      break;
    case MenuAction::Delete:
      SendMessageW(edit, WM_CLEAR, 0, 0);
      break;
    case MenuAction::SelectAll:
      SendMessageW(edit, EM_SETSEL, 0, -1);
      break;
  }
}

// The clipboard's text, as a one-line field takes it: its first line
// (form/inserted_text.h), in place of the selection, undoable. Unfiltered,
// as the edit's own paste; the edit keeps its length limit.
void PasteFirstLine(HWND edit) {
  if ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0) return;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(edit)) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  const std::wstring line = Wide(FirstLine(Utf8(text)));
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// The character the filter lets through, as the edit expects it: one
// UTF-16 unit, or two.
LRESULT PassOn(HWND edit, char32_t character, LPARAM lParam) {
  if (character <= 0xFFFF) return DefSubclassProc(edit, WM_CHAR, character, lParam);
  const char32_t offset = character - 0x10000;
  DefSubclassProc(edit, WM_CHAR, 0xD800 + (offset >> 10), lParam);
  return DefSubclassProc(edit, WM_CHAR, 0xDC00 + (offset & 0x3FF), lParam);
}

LRESULT CALLBACK EditPartProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                              UINT_PTR /*id*/, DWORD_PTR data) {
  auto& part = *reinterpret_cast<EditPart*>(data);
  switch (message) {
    case WM_CHAR: {
      const auto unit = static_cast<wchar_t>(wParam);
      // While a box's list is open, Enter and Escape are the list's: they
      // close it, as they do a list that has the keyboard to itself.
      if ((unit == kEnter || unit == kEscape) && IsListOpen(edit)) {
        return DefSubclassProc(edit, message, wParam, lParam);
      }
      char32_t typed = unit;
      if (unit >= 0xD800 && unit < 0xDC00) {
        part.highSurrogate = unit;  // the character comes with the next unit
        return 0;
      }
      if (unit >= 0xDC00 && unit < 0xE000) {
        if (part.highSurrogate == 0) return 0;  // half a character is none
        typed = 0x10000 + ((static_cast<char32_t>(part.highSurrogate) - 0xD800) << 10) +
                (unit - 0xDC00);
      }
      part.highSurrogate = 0;
      const std::optional<char32_t> received = part.filter(typed);
      return received ? PassOn(edit, *received, lParam) : 0;
    }
    case WM_CONTEXTMENU:
      ShowMenu(edit, lParam);
      return 0;
    case WM_PASTE:
      PasteFirstLine(edit);
      return 0;
    case WM_KILLFOCUS: {
      // The focus moving on inside the window drops the selection. A box's
      // text part would otherwise go on showing it (combo boxes make their
      // edits with ES_NOHIDESEL).
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      const auto gaining = reinterpret_cast<HWND>(wParam);
      if (gaining != nullptr && GetAncestor(gaining, GA_ROOT) == GetAncestor(edit, GA_ROOT)) {
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, EditPartProc, 0);
      delete &part;
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void TakeOverEditPart(HWND edit, TypedFilter filter) {
  SetWindowSubclass(edit, EditPartProc, 0,
                    reinterpret_cast<DWORD_PTR>(new EditPart{std::move(filter)}));
}

}  // namespace zmr::win32
