// SPDX-License-Identifier: MIT
// A flat push button drawn on the picture: only its caption at rest, a thin
// raised edge under the mouse, a thin sunken edge while held down, and never
// the keyboard focus.
#pragma once

#include <QToolButton>

namespace zmr::qt {

class FlatButton final : public QToolButton {
 public:
  FlatButton(QWidget* parent, const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zmr::qt
