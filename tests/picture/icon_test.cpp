// SPDX-License-Identifier: MIT
// The application icon in assets/: the XPM and the PNG made from it.

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QSet>

namespace {

// Each entry carries alpha FF, so a lookup matches only an opaque pixel of exactly that colour.
const QList<QRgb> kPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Both files are brought to one format, so that pixels and whole images compare alike. A file that
// cannot be read gives a null image, which the callers must check for.
QImage Load(const char* name) {
  QImage image(QString::fromUtf8(ZMR_ASSETS_DIR "/") + QString::fromUtf8(name));
  return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(Icon, IsA32x32SixteenColourPictureOnRows4To26) {
  for (const char* name : {"zmr-calculate.xpm", "zmr-calculate.png"}) {
    SCOPED_TRACE(name);
    const QImage icon = Load(name);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> used;
    // The bounds start inside out, so the first opaque pixel sets all four; a wholly transparent
    // icon would leave 32 and -1 and fail below.
    int top = 32, bottom = -1, left = 32, right = -1;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QRgb c = icon.pixel(x, y);
        // Transparent pixels count neither for the palette nor for the bounds.
        if (qAlpha(c) == 0) continue;
        ASSERT_EQ(qAlpha(c), 255) << "only fully transparent or opaque pixels";
        ASSERT_TRUE(kPalette.contains(c)) << "pixel " << x << "," << y << " off the palette";
        used.insert(c);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_EQ(top, 4);
    EXPECT_EQ(bottom, 26);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 31);
    // The dome, its edge, the brim, the shadow and the dither flecks.
    for (QRgb c : {0xFFFFFFFFu, 0xFFC0C0C0u, 0xFF800000u, 0xFF808080u, 0xFF000000u, 0xFF808000u,
                   0xFF008000u, 0xFF800080u}) {
      // The eight listed colours must appear; the rest of the palette is allowed but not required.
      EXPECT_TRUE(used.contains(c)) << std::hex << c << " not used";
    }
  }
}

TEST(Icon, PngHasTheSamePixelsAsXpm) {
  const QImage xpm = Load("zmr-calculate.xpm");
  const QImage png = Load("zmr-calculate.png");
  // Checked first because two null images compare equal, and two failed loads would pass.
  ASSERT_FALSE(xpm.isNull());
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(xpm, png);
}

}  // namespace
