// SPDX-License-Identifier: MIT
#include "qt/plain_edit.h"

#include <QPainter>

#include "form/window_layout.h"
#include "qt/desktop_colours.h"
#include "qt/pixel_edges.h"

namespace zmr::qt {

PlainEdit::PlainEdit(QWidget* parent) : SingleLineField(parent) {
  // Without Qt's frame the field paints its background over its whole
  // rectangle; the margin keeps the text off the border drawn below.
  setFrame(false);
  setContentsMargins(kFieldFrameWidth, kFieldFrameWidth, kFieldFrameWidth, kFieldFrameWidth);
}

void PlainEdit::paintEvent(QPaintEvent* event) {
  SingleLineField::paintEvent(event);
  QPainter painter(this);
  FillFrame(painter, rect(), QColorOf(palette(), kFieldFrame));
}

}  // namespace zmr::qt
