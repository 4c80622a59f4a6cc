// SPDX-License-Identifier: MIT
// Whether a picture of the window at a whole scale factor N is the 1x
// picture at N times the size: the large picture shrunk by N, each N by N
// block of its pixels averaged, against the small one.
//
// Text is drawn anew at each size, its strokes hinted to other pixels and
// smoothed otherwise, so a pixel counts as differing only where the other
// picture has no colour near its own within one pixel of it, either way.
// Everything that scales as pixels (the picture, the fills, the one-pixel
// frames, the arrows) then matches; a control, arrow or font left at its 1x
// size, or a frame moved by half a pixel, differs over its whole length.
// Where the caller knows where the text is, everything else must match
// exactly, to the rounding of the average.
#pragma once

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace zmr::testing {

struct ScaledLikeness {
  int factor = 0;                // N; 0 when the large picture is no whole multiple
  int differing = 0;             // pixels of the small picture that differ
  int differingOutsideText = 0;  // of those away from the text, not exactly alike
  int pixels = 0;                // pixels of the small picture
};

// The largest difference of one colour channel that still counts as alike:
// a quarter of the range, above what smoothing shifts an edge pixel by.
inline constexpr int kAlikeChannelDifference = 64;

inline int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Whether `image` has a colour near `colour` within one pixel of (x, y).
inline bool HasNear(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
      if (ChannelDifference(image.pixel(nx, ny), colour) <= kAlikeChannelDifference) return true;
    }
  }
  return false;
}

// `text`: where text is drawn, in the small picture's pixels.
inline ScaledLikeness CompareScaled(const QImage& smallPicture, const QImage& largePicture,
                                    const QRegion& text = QRegion()) {
  ScaledLikeness likeness;
  const QImage small = smallPicture.convertToFormat(QImage::Format_RGB32);
  const QImage large = largePicture.convertToFormat(QImage::Format_RGB32);
  if (small.isNull() || large.width() % small.width() != 0) return likeness;
  const int n = large.width() / small.width();
  if (n < 1 || large.height() != n * small.height()) return likeness;
  likeness.factor = n;
  likeness.pixels = small.width() * small.height();

  QImage shrunk(small.size(), QImage::Format_RGB32);
  const int block = n * n;
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      int r = 0;
      int g = 0;
      int b = 0;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const QRgb p = large.pixel(x * n + i, y * n + j);
          r += qRed(p);
          g += qGreen(p);
          b += qBlue(p);
        }
      }
      shrunk.setPixel(
          x, y, qRgb((r + block / 2) / block, (g + block / 2) / block, (b + block / 2) / block));
    }
  }
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      if (!HasNear(shrunk, x, y, small.pixel(x, y)) || !HasNear(small, x, y, shrunk.pixel(x, y))) {
        ++likeness.differing;
      }
      // The average of N by N equal pixels is that pixel to the rounding.
      if (!text.contains(QPoint(x, y)) &&
          ChannelDifference(shrunk.pixel(x, y), small.pixel(x, y)) > 1) {
        ++likeness.differingOutsideText;
      }
    }
  }
  return likeness;
}

}  // namespace zmr::testing
