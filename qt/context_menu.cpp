// SPDX-License-Identifier: MIT
#include "qt/context_menu.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace zmr::qt {

// Builds a menu whose entries each hand their own action to one shared callback, then opens it
// without waiting for a choice; the pick comes back later through that callback.
QMenu* BuildMenu(QWidget* parent, const std::vector<MenuEntry>& entries,
                 std::function<void(MenuAction)> carryOut) {
  auto* menu = new QMenu(parent);
  for (const MenuEntry& entry : entries) {
    if (entry.separatorBefore) menu->addSeparator();
    QAction* action = menu->addAction(
        QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
    action->setEnabled(entry.enabled);
    // Both captures are copies, so a click works even after `entries` is gone.
    QObject::connect(action, &QAction::triggered, action,
                     [carryOut, chosen = entry.action] { carryOut(chosen); });
  }
  return menu;
}

void PopUp(QMenu* menu, QPoint globalPos) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

}  // namespace zmr::qt
