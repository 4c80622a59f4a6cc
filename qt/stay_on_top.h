// SPDX-License-Identifier: MIT
// Switching a shown window's always-on-top place on and off.
#pragma once

class QWidget;

namespace zmr::qt {

// Changes the flag on the native window while it stays mapped:
// QWidget::setWindowFlags would hide the window until it is shown again.
void SetStaysOnTop(QWidget& window, bool onTop);

}  // namespace zmr::qt
