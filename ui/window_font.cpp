// SPDX-License-Identifier: MIT
#include "window_font.h"

#include <QStringList>

namespace zmr {

QFont WindowFont(int pixelHeight, bool bold) {
  QFont font;
  // The window was laid out for a classic narrow sans: a digit 0.556 em
  // wide, so that "88888" takes 36 of the 42 pixels a 48-pixel field leaves
  // for text at 13 pixels. Liberation Sans (and Arial, whose metrics it
  // copies) keeps that; DejaVu Sans, 0.696 em a bold digit, needs 45 and
  // would scroll a full field, so it is only the last resort.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace zmr
