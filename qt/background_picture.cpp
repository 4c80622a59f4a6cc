// SPDX-License-Identifier: MIT
#include "qt/background_picture.h"

#include <cstdint>

// Defined in the source generated from djpeg's decode at build time.
extern const int zmr_background_width;
extern const int zmr_background_height;
extern const std::uint32_t zmr_background_pixels[];

namespace zmr::qt {

QImage BackgroundPicture() {
  // Format_RGB32 is the window's own layout, so the picture is drawn by
  // copying its rows; a 24-bit image would be converted on every paint, and
  // Qt starts two worker threads to do that. The const constructor never
  // writes to the pixels: a change would detach into a copy of its own.
  return QImage(reinterpret_cast<const uchar*>(zmr_background_pixels), zmr_background_width,
                zmr_background_height, zmr_background_width * qsizetype{4}, QImage::Format_RGB32);
}

}  // namespace zmr::qt
