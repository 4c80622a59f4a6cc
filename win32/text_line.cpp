// SPDX-License-Identifier: MIT
#include "win32/text_line.h"

namespace zmr::win32 {

int LineHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

int LineTop(int height, int frame, int lineHeight) {
  const int inside = height - 2 * frame - 2;
  return frame + 1 + (inside - lineHeight + 1) / 2;
}

}  // namespace zmr::win32
