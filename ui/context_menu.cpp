// SPDX-License-Identifier: MIT
#include "context_menu.h"

#include <QAction>
#include <QMenu>

namespace zmr {
namespace {

// Builds popup menus item by item: AddMenuItem takes the caption from here and ties the callback
// to a new action, and PopUp shows the finished menu without waiting for a choice.
const char* Text(MenuItem item) {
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

}  // namespace

void AddMenuItem(QMenu& menu, MenuItem item, bool enabled, std::function<void()> run) {
  QAction* action = menu.addAction(QString::fromUtf8(Text(item)));
  action->setEnabled(enabled);
  QObject::connect(action, &QAction::triggered, action, std::move(run));
}

void PopUp(QMenu* menu, QPoint globalPos) {
  // Closing deletes the menu, so it must be allocated with new and not touched by the caller
  // afterwards.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

}  // namespace zmr
