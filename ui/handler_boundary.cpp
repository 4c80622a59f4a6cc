// SPDX-License-Identifier: MIT
#include "handler_boundary.h"

#include <QString>

#include <exception>

#include "message_windows.h"

namespace zmr {

bool RunHandler(MessageWindows& windows, const std::function<void()>& handler) noexcept {
  QString message;
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  // Shown outside the catch blocks: the error window runs an event loop of
  // its own, and handlers that run in it may throw again.
  try {
    windows.ShowError(message);
  } catch (...) {
    qWarning("An error could not be shown: %s", qUtf8Printable(message));
  }
  return false;
}

}  // namespace zmr
