// SPDX-License-Identifier: MIT
// The context menus of the window's texts, the fields and the rating: the
// classic items, in Russian, without shortcut hints (the Ctrl shortcuts do
// nothing here).
#pragma once

#include <QPoint>

#include <functional>

class QMenu;

namespace zmr {

enum class MenuItem {
  Undo,       // "Отменить"
  Cut,        // "Вырезать"
  Copy,       // "Копировать"
  Paste,      // "Вставить"
  Delete,     // "Удалить"
  SelectAll,  // "Выделить все"
};

// Adds `item` to `menu`, enabled or greyed; choosing it runs `run`.
void AddMenuItem(QMenu& menu, MenuItem item, bool enabled, std::function<void()> run);

// Opens `menu` at `globalPos`; it deletes itself once closed.
void PopUp(QMenu* menu, QPoint globalPos);

}  // namespace zmr
