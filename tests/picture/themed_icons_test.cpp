// SPDX-License-Identifier: MIT
// The icons installed into the desktop's icon theme, checked against the
// 32x32 application icon they come from.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <string>

namespace {

const QList<QRgb> kPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QString Asset(const QString& name) { return QString::fromUtf8(ZMR_ASSETS_DIR "/") + name; }

QImage Load(const QString& name) {
  return QImage(Asset(name)).convertToFormat(QImage::Format_ARGB32);
}

QString Themed(int size) {
  return QStringLiteral("icons/hicolor/%1x%1/apps/zmr-calculate.png").arg(size);
}

// Fully transparent pixels count as one colour, whatever their RGB.
QRgb Plain(QRgb c) { return qAlpha(c) == 0 ? 0u : c; }

TEST(ThemedIcons, TheLargeSizesAreTheIconWithEachPixelAWholeSquare) {
  const QImage icon = Load(QStringLiteral("zmr-calculate.png"));
  ASSERT_EQ(icon.size(), QSize(32, 32));
  for (int factor : {1, 2, 4, 8}) {
    SCOPED_TRACE(factor * 32);
    const QImage big = Load(Themed(factor * 32));
    ASSERT_EQ(big.size(), QSize(32 * factor, 32 * factor));
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x)
        ASSERT_EQ(Plain(big.pixel(x, y)), Plain(icon.pixel(x / factor, y / factor)))
            << "pixel " << x << "," << y << " is smoothed or shifted";
  }
}

// 16 and 48 are drawn on their own grid: still the palette and hard edges,
// still the whole width with rows free above and below, and the same colours
// as the 32x32 icon.
TEST(ThemedIcons, TheSmallSizesAreDrawnInThePaletteForTheirSize) {
  for (int size : {16, 48}) {
    SCOPED_TRACE(size);
    const QImage icon = Load(Themed(size));
    ASSERT_EQ(icon.size(), QSize(size, size));
    QList<QRgb> used;
    int top = size, bottom = -1, left = size, right = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb c = icon.pixel(x, y);
        if (qAlpha(c) == 0) continue;
        ASSERT_EQ(qAlpha(c), 255) << "pixel " << x << "," << y << " half transparent";
        ASSERT_TRUE(kPalette.contains(c)) << "pixel " << x << "," << y << " off the palette";
        if (!used.contains(c)) used.append(c);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, size - 1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, size - 1);
    for (QRgb c : {0xFFFFFFFFu, 0xFFC0C0C0u, 0xFF800000u, 0xFF808080u, 0xFF000000u})
      EXPECT_TRUE(used.contains(c)) << std::hex << c << " not used";
  }
}

// The scalable icon: each path fills whole-pixel rectangles with one colour
// of the palette. Painted onto a 32x32 grid they give the icon exactly, with
// no pixel painted twice.
TEST(ThemedIcons, TheScalableIconHasTheIconsPixels) {
  QFile file(Asset(QStringLiteral("icons/hicolor/scalable/apps/zmr-calculate.svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 32 32\"")));

  QImage painted(32, 32, QImage::Format_ARGB32);
  painted.fill(0u);
  static const QRegularExpression path(
      QStringLiteral("<path fill=\"#([0-9A-F]{6})\" d=\"([^\"]*)\"/>"));
  static const QRegularExpression run(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v1h-(\\d+)z"));
  int paths = 0;
  for (auto p = path.globalMatch(svg); p.hasNext();) {
    const auto match = p.next();
    ++paths;
    const QRgb colour = 0xFF000000u | match.captured(1).toUInt(nullptr, 16);
    ASSERT_TRUE(kPalette.contains(colour)) << match.captured(1).toStdString();
    const QString d = match.captured(2);
    qsizetype covered = 0;
    for (auto r = run.globalMatch(d); r.hasNext();) {
      const auto rect = r.next();
      covered += rect.capturedLength();
      const int x = rect.captured(1).toInt(), y = rect.captured(2).toInt(),
                w = rect.captured(3).toInt();
      ASSERT_EQ(w, rect.captured(4).toInt()) << "a run that does not close";
      for (int i = x; i < x + w; ++i) {
        ASSERT_TRUE(i < 32 && y < 32) << "outside the icon: " << i << "," << y;
        ASSERT_EQ(painted.pixel(i, y), 0u) << "pixel " << i << "," << y << " painted twice";
        painted.setPixel(i, y, colour);
      }
    }
    EXPECT_EQ(covered, d.size()) << "path data that is not whole-pixel runs";
  }
  EXPECT_GT(paths, 4);
  const QImage icon = Load(QStringLiteral("zmr-calculate.png"));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(painted.pixel(x, y), Plain(icon.pixel(x, y))) << "pixel " << x << "," << y;
}

}  // namespace
