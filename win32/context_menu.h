// SPDX-License-Identifier: MIT
// The context menus of the window's texts as Windows menus, in place of the
// system's own (the items: menu_items.h).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>

#include "form/menu_items.h"

namespace zmr::win32 {

struct MenuEntry {
  MenuItem item;
  bool enabled;
  bool separatorBefore = false;
};

// Opens a menu of `entries` at `where` on the screen and waits for it to
// close: the item chosen, or none. `where` is {-1, -1} when the keyboard
// asked (Shift+F10, the menu key): the menu then opens at the middle of
// `owner`.
std::optional<MenuItem> ChooseFromMenu(HWND owner, POINT where,
                                       std::initializer_list<MenuEntry> entries);

// The point a WM_CONTEXTMENU carries.
POINT MenuPoint(LPARAM lParam);

}  // namespace zmr::win32
