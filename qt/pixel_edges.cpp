// SPDX-License-Identifier: MIT
#include "qt/pixel_edges.h"

#include <QPainter>

namespace zmr::qt {

// Draws edges as filled strips one pixel thick that lie wholly inside the rectangle; a frame is
// the two pairs of edges together.
void FillTopLeftEdge(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
}

void FillBottomRightEdge(QPainter& painter, const QRect& rect, const QColor& colour) {
  // bottom() is the last row inside a QRect: top 0 and height 10 give 9.
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void FillFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
  FillTopLeftEdge(painter, rect, colour);
  FillBottomRightEdge(painter, rect, colour);
}

}  // namespace zmr::qt
