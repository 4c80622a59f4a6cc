// SPDX-License-Identifier: MIT
#include "fixed_pixels.h"

#include <QApplication>

namespace zmr {

void KeepPixelsAsPixels() {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  // The style scales its metrics by the font DPI, which follows the
  // desktop's font setting; at 96 they are the designed pixels.
  QApplication::setAttribute(Qt::AA_Use96Dpi);
}

}  // namespace zmr
