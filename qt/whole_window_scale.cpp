// SPDX-License-Identifier: MIT
#include "qt/whole_window_scale.h"

#include <QApplication>
#include <QFont>

namespace zmr::qt {

void ScaleWholeWindows() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  // The style's metrics at 96 dpi, whatever the desktop's font DPI.
  QApplication::setAttribute(Qt::AA_Use96Dpi);
}

void SizeDesktopFontInWindowPixels() {
  QFont font = QApplication::font();
  const qreal points = font.pointSizeF();
  if (points <= 0) return;  // already in pixels
  constexpr qreal kPixelsPerPoint = 96.0 / 72.0;
  font.setPixelSize(qRound(points * kPixelsPerPoint));
  QApplication::setFont(font);
}

}  // namespace zmr::qt
