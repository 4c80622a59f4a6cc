// SPDX-License-Identifier: MIT
// The context menus of the window's texts, the fields and the rating, as Qt
// menus (the items: menu_items.h).
#pragma once

#include <QPoint>

#include <functional>

#include "form/menu_items.h"

class QMenu;

namespace zmr {

// Adds `item` to `menu`, enabled or greyed; choosing it runs `run`.
void AddMenuItem(QMenu& menu, MenuItem item, bool enabled, std::function<void()> run);

// Opens `menu` at `globalPos`; it deletes itself once closed.
void PopUp(QMenu* menu, QPoint globalPos);

}  // namespace zmr
