// SPDX-License-Identifier: MIT
#include "qt/flat_button.h"

#include <QPainter>

#include "qt/pixel_edges.h"

namespace zmr::qt {

FlatButton::FlatButton(QWidget* parent, const QString& caption) : QToolButton(parent) {
  setText(caption);
  setAccessibleName(caption);
  setAutoRaise(true);
  // A click leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const bool down = isDown();
  // No fill: the picture shows through.
  if (down || underMouse()) {
    FillTopLeftEdge(painter, rect(), pal.color(down ? QPalette::Dark : QPalette::Light));
    FillBottomRightEdge(painter, rect(), pal.color(down ? QPalette::Light : QPalette::Dark));
  }
  const QRect label = down ? rect().translated(1, 1) : rect();
  painter.setPen(pal.color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(label, Qt::AlignCenter, text());
}

}  // namespace zmr::qt
