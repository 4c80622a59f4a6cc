// SPDX-License-Identifier: MIT
// The message and error windows as real modal message boxes.
#pragma once

#include <QPointer>

#include "qt/message_windows.h"

class QWidget;

namespace zmr::qt {

// The least width of a message or error window whose title bar shows
// `title` whole.
int MessageWindowMinimumWidth(const QString& title);

class DesktopMessageWindows final : public MessageWindows {
 public:
  // `mainWindow` is blocked while a box is open and gives up its
  // always-on-top place meanwhile, so the box shows in front of it.
  explicit DesktopMessageWindows(QWidget* mainWindow);

  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  QPointer<QWidget> mainWindow_;
};

}  // namespace zmr::qt
