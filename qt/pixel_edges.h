// SPDX-License-Identifier: MIT
// Edges one window pixel wide, filled rather than stroked, so that they
// scale with the whole window: at 2x a fill covers exactly the two device
// pixels of its window pixel, where a one-pixel pen would straddle the
// pixel's edge and leave half of it unpainted, the picture showing through.
#pragma once

class QColor;
class QPainter;
class QRect;

namespace zmr::qt {

// The top row and the left column of `rect`.
void FillTopLeftEdge(QPainter& painter, const QRect& rect, const QColor& colour);
// The bottom row and the right column of `rect`.
void FillBottomRightEdge(QPainter& painter, const QRect& rect, const QColor& colour);
// All four edges: a frame just inside `rect`.
void FillFrame(QPainter& painter, const QRect& rect, const QColor& colour);

}  // namespace zmr::qt
