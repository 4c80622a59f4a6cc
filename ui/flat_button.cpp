// SPDX-License-Identifier: MIT
#include "flat_button.h"

#include <QPainter>

namespace zmr {

// Draws a text-only button that is flat until the pointer is over it or it is pressed; the
// constructor sets the state and caption that paintEvent reads on each repaint.
FlatButton::FlatButton(QWidget* parent, const QString& caption) : QToolButton(parent) {
  setText(caption);
  setAccessibleName(caption);
  // Auto-raise makes Qt repaint on pointer enter and leave, without which the hover edge would not
  // appear or vanish in time.
  setAutoRaise(true);
  // A click leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QRect edge = rect().adjusted(0, 0, -1, -1);
  const bool down = isDown();
  // No fill: the picture shows through.
  if (down || underMouse()) {
    painter.setPen(pal.color(down ? QPalette::Dark : QPalette::Light));
    painter.drawPolyline(QPolygon({edge.bottomLeft(), edge.topLeft(), edge.topRight()}));
    // Both lines share the top-right and bottom-left corners, which take this second colour.
    painter.setPen(pal.color(down ? QPalette::Light : QPalette::Dark));
    painter.drawPolyline(QPolygon({edge.topRight(), edge.bottomRight(), edge.bottomLeft()}));
  }
  const QRect label = down ? rect().translated(1, 1) : rect();
  painter.setPen(pal.color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(label, Qt::AlignCenter, text());
}

}  // namespace zmr
