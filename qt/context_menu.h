// SPDX-License-Identifier: MIT
// The context menus of the window's texts, the fields and the rating, as Qt
// menus built from the form's entries (form/context_menu.h).
#pragma once

#include <QPoint>

#include <functional>
#include <vector>

#include "form/context_menu.h"

class QMenu;
class QWidget;

namespace zmr::qt {

// A menu of `entries`, owned by `parent`: each enabled or greyed as the
// entry says, and choosing one calls `carryOut` with its action.
QMenu* BuildMenu(QWidget* parent, const std::vector<MenuEntry>& entries,
                 std::function<void(MenuAction)> carryOut);

// Opens `menu` at `globalPos`; it deletes itself once closed.
void PopUp(QMenu* menu, QPoint globalPos);

}  // namespace zmr::qt
