// SPDX-License-Identifier: MIT
#include "win32/context_menu.h"

#include <windowsx.h>

#include "win32/window_text.h"

namespace zmr::win32 {

// Builds a popup menu from the entries, waits for it to close and turns the command it returns
// back into an action; the menu lasts no longer than the call.
std::optional<MenuAction> ChooseFromMenu(HWND owner, POINT where,
                                         const std::vector<MenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return std::nullopt;
  for (const MenuEntry& entry : entries) {
    if (entry.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Command 0 is "nothing chosen": the items count from 1.
    AppendMenuW(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(entry.action) + 1, Wide(entry.text).c_str());
  }
  if (where.x == -1 && where.y == -1) {
    RECT area;
    GetWindowRect(owner, &area);
    where = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  }
  // TPM_RETURNCMD makes the call return the chosen item's ID, and TPM_NONOTIFY keeps the owner
  // from being told of it as well.
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, where.x,
                                     where.y, 0, owner, nullptr);
  DestroyMenu(menu);
  if (chosen == 0) return std::nullopt;
  return static_cast<MenuAction>(chosen - 1);
}

// The halves are read as signed, so a packed 0xFFFF gives the -1 that marks a keyboard request
// above.
POINT MenuPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace zmr::win32
