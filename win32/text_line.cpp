// SPDX-License-Identifier: MIT
#include "win32/text_line.h"

#include "win32/dc_selection.h"
#include "win32/device_context.h"

namespace zmr::win32 {

int LineHeight(HFONT font) {
  const WindowDc screen(nullptr);
  const DcSelection selected(screen.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

int LineTop(int height, int frame, int lineHeight, int factor) {
  const int inside = height - 2 * frame - 2 * factor;
  return frame + factor + (inside - lineHeight + 1) / 2;
}

}  // namespace zmr::win32
