// SPDX-License-Identifier: MIT
#include "form/menu_items.h"

namespace zmr {

// Maps each item to its fixed caption, a string literal the caller need not free; a value outside
// the enum gives "", not null.
const char* MenuItemText(MenuItem item) {
  switch (item) {
    case MenuItem::Undo:
      return "Отменить";
    case MenuItem::Cut:
      return "Вырезать";
    case MenuItem::Copy:
      return "Копировать";
    case MenuItem::Paste:
      return "Вставить";
    case MenuItem::Delete:
      return "Удалить";
    case MenuItem::SelectAll:
      return "Выделить все";
  }
  return "";
}

}  // namespace zmr
