// SPDX-License-Identifier: MIT
#include "qt/stay_on_top.h"

#include <QWidget>
#include <QWindow>

namespace zmr::qt {

// Does nothing if the flag already matches; otherwise updates the native window first, if one
// exists, then the widget's own record of its flags.
void SetStaysOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (flags == window.windowFlags()) return;
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
  window.overrideWindowFlags(flags);
}

}  // namespace zmr::qt
