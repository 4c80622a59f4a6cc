// SPDX-License-Identifier: MIT
#include "qt/application_icon.h"

#include <QImage>
#include <QPixmap>

// MAINICON, compiled in: an XPM file is C source.
#include "assets/zmr-calculate.xpm"

namespace zmr::qt {

QIcon ApplicationIcon() {
  // Read by Qt's built-in XPM reader; going through a file name instead would
  // load every image format plugin at start-up to ask which one reads it.
  return QIcon(QPixmap::fromImage(QImage(zmr_calculate)));
}

}  // namespace zmr::qt
