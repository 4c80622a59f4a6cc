// SPDX-License-Identifier: MIT
// The context menus of the window's texts as Windows menus, in place of the
// system's own, built from the form's entries (form/context_menu.h).
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "form/context_menu.h"

namespace zmr::win32 {

// Opens a menu of `entries` at `where` on the screen and waits for it to
// close: the action of the item chosen, or none. `where` is {-1, -1} when
// the keyboard asked (Shift+F10, the menu key): the menu then opens at the
// middle of `owner`.
std::optional<MenuAction> ChooseFromMenu(HWND owner, POINT where,
                                         const std::vector<MenuEntry>& entries);

// The point a WM_CONTEXTMENU carries.
POINT MenuPoint(LPARAM lParam);

}  // namespace zmr::win32
