// SPDX-License-Identifier: MIT
#include "qt/context_menu.h"

#include <QAction>
#include <QMenu>

namespace zmr {

void AddMenuItem(QMenu& menu, MenuItem item, bool enabled, std::function<void()> run) {
  QAction* action = menu.addAction(QString::fromUtf8(MenuItemText(item)));
  action->setEnabled(enabled);
  QObject::connect(action, &QAction::triggered, action, std::move(run));
}

void PopUp(QMenu* menu, QPoint globalPos) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

}  // namespace zmr
