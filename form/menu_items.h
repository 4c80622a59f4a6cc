// SPDX-License-Identifier: MIT
// The context menus' items of the window's texts, the fields and the
// rating: the classic items, in Russian, without shortcut hints (the Ctrl
// shortcuts do nothing here). Each view builds its menus from these.
#pragma once

namespace zmr {

enum class MenuItem {
  Undo,       // "Отменить"
  Cut,        // "Вырезать"
  Copy,       // "Копировать"
  Paste,      // "Вставить"
  Delete,     // "Удалить"
  SelectAll,  // "Выделить все"
};

// The item's text, UTF-8.
const char* MenuItemText(MenuItem item);

}  // namespace zmr
