// SPDX-License-Identifier: MIT
// draw_background: draws the calculator window's background picture and
// writes it as a JPEG.
//
//   draw_background OUTPUT.jpg [PREVIEW.png]
//
// The picture is 196x317: a parchment ground inside a double-line frame,
// split by nine engraved lines into ten bands. Bands 2 to 8 carry an icon at
// the left and a white field label; bands 1, 9 and 10 stay empty, the class
// box, the result and the buttons sit there. The input controls cover columns
// 138..186 of bands 2-6 and 8 and 117..186 of band 7, so a label must end
// before them.
//
// The JPEG is written with libjpeg directly so that its form is fixed: baseline
// sequential, JFIF 1.02, 8-bit YCbCr without chroma subsampling, one restart
// marker per MCU row (25 MCUs). Everything is deterministic: the ground noise
// comes from a fixed seed and the font is loaded from its file, so running the
// tool again on the same system gives the same bytes.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 196;
constexpr int kHeight = 317;
constexpr int kInnerLeft = 4;     // first column inside the frame
constexpr int kInnerRight = 191;  // last column inside the frame
constexpr int kInnerTop = 4;
constexpr int kInnerBottom = 312;

constexpr std::array kSeparatorRows{33, 64, 95, 125, 157, 188, 219, 250, 282};

constexpr int kIconLeft = 6;  // icons live in columns 6..29
constexpr int kIconSize = 24;
constexpr int kLabelLeft = 42;  // first inked column of every label

const QColor kFrameDark(66, 40, 21);
const QColor kFrameLight(201, 164, 112);
const QColor kOrnamentGold(214, 172, 92);
const QColor kLineDark(78, 49, 26);
const QColor kOutline(48, 28, 12);
const QColor kShadow(34, 20, 8);

// ---------------------------------------------------------------- ground ----

// SplitMix64 step: a small hash whose output is fixed by its few lines, so the
// texture does not depend on any library's random engine.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

constexpr std::uint64_t kSeed = 0x5A4D52'1718ull;

// Uniform in [-1, 1], fixed per lattice point and layer.
double Lattice(int x, int y, int layer) {
  const std::uint64_t h = Mix(kSeed ^ Mix(static_cast<std::uint64_t>(layer) << 40 ^
                                          static_cast<std::uint64_t>(y + 4096) << 20 ^
                                          static_cast<std::uint64_t>(x + 4096)));
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise with cells of `cell` pixels, smoothly interpolated.
double ValueNoise(double x, double y, double cell, int layer) {
  const double fx = x / cell;
  const double fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx));
  const int iy = static_cast<int>(std::floor(fy));
  const double tx = Smooth(fx - ix);
  const double ty = Smooth(fy - iy);
  const double top = Lattice(ix, iy, layer) * (1 - tx) + Lattice(ix + 1, iy, layer) * tx;
  const double bottom = Lattice(ix, iy + 1, layer) * (1 - tx) + Lattice(ix + 1, iy + 1, layer) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Parchment colour before texture: about (137,107,74) in band 1, lightening
// down to (160,130,95), which holds for the whole lower half.
void GroundBase(int y, double rgb[3]) {
  constexpr double kTop[3] = {137, 107, 74};
  constexpr double kBottom[3] = {160, 130, 95};
  const double t = Smooth(std::clamp((y - 14.0) / (158.0 - 14.0), 0.0, 1.0));
  for (int c = 0; c < 3; ++c) rgb[c] = kTop[c] + (kBottom[c] - kTop[c]) * t;
}

void DrawGround(QImage& image) {
  for (int y = kInnerTop; y <= kInnerBottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = kInnerLeft; x <= kInnerRight; ++x) {
      double rgb[3];
      GroundBase(y, rgb);
      // Mottling: broad soft blotches, a finer cloud and a little grain.
      // Parchment fibres run across the sheet, so the finer layer is
      // stretched horizontally.
      const double blotch = 0.60 * ValueNoise(x, y, 26.0, 1) + 0.40 * ValueNoise(x, y, 13.0, 2);
      const double cloud = 0.65 * ValueNoise(x * 0.45, y, 5.0, 3) + 0.35 * ValueNoise(x, y, 3.0, 4);
      const double grain = Lattice(x, y, 5);
      double shade = 14.0 * blotch + 7.0 * cloud + 3.0 * grain;
      // A darker rim along the frame, as on an old sheet.
      const int edge = std::min({x - kInnerLeft, kInnerRight - x, y - kInnerTop, kInnerBottom - y});
      if (edge < 7) shade -= (7 - edge) * (7 - edge) * 0.22;
      // Darkening pulls towards brown rather than grey.
      const double weight[3] = {1.0, 0.92, 0.78};
      int out[3];
      for (int c = 0; c < 3; ++c) {
        out[c] = std::clamp(static_cast<int>(std::lround(rgb[c] + shade * weight[c])), 0, 255);
      }
      line[x] = qRgb(out[0], out[1], out[2]);
    }
  }
}

// ----------------------------------------------------------- frame, lines ----

// 8x8 corner boss for the top-left corner; the others are its mirror images.
// 'D' frame brown, 'G' gold.
constexpr std::array<const char*, 8> kCornerOrnament{
    "DDDDDDDD",  //
    "DGGDDGGD",  //
    "DGDGGDGD",  //
    "DDGDDGDD",  //
    "DDGDDGDD",  //
    "DGDGGDGD",  //
    "DGGDDGGD",  //
    "DDDDDDDD",  //
};

void DrawFrame(QImage& image) {
  auto put = [&](int x, int y, const QColor& c) {
    // A faint wobble keeps the frame from looking printed.
    const int d = static_cast<int>(std::lround(3.0 * Lattice(x, y, 9)));
    image.setPixel(x, y,
                   qRgb(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                        std::clamp(c.blue() + d, 0, 255)));
  };
  // Two dark lines with a light one between them, 4 pixels on every side:
  // columns 0-1 dark, 2 light, 3 dark (192-193, 194, 195 on the right); rows
  // 0 dark, 1 light, 2-3 dark (313, 314, 315-316 at the bottom). The light
  // line is one closed rectangle.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool in_frame = x < kInnerLeft || x > kInnerRight || y < kInnerTop || y > kInnerBottom;
      if (!in_frame) continue;
      const bool light = ((x == 2 || x == 194) && y >= 1 && y <= 314) ||
                         ((y == 1 || y == 314) && x >= 2 && x <= 194);
      put(x, y, light ? kFrameLight : kFrameDark);
    }
  }
  // Corner bosses.
  for (int oy = 0; oy < 8; ++oy) {
    for (int ox = 0; ox < 8; ++ox) {
      const QColor& c = kCornerOrnament[oy][ox] == 'G' ? kOrnamentGold : kFrameDark;
      put(ox, oy, c);
      put(kWidth - 1 - ox, oy, c);
      put(ox, kHeight - 1 - oy, c);
      put(kWidth - 1 - ox, kHeight - 1 - oy, c);
    }
  }
}

QRgb Blend(QRgb under, const QColor& over, double alpha) {
  auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * alpha)); };
  return qRgb(mix(qRed(under), over.red()), mix(qGreen(under), over.green()),
              mix(qBlue(under), over.blue()));
}

// An engraved line: a dark core row with a soft shadow above and a faint
// highlight below it.
void DrawSeparators(QImage& image) {
  const QColor highlight(206, 176, 132);
  for (int row : kSeparatorRows) {
    for (int x = kInnerLeft; x <= kInnerRight; ++x) {
      auto at = [&](int y) -> QRgb& { return reinterpret_cast<QRgb*>(image.scanLine(y))[x]; };
      at(row - 1) = Blend(at(row - 1), kLineDark, 0.38);
      at(row) = Blend(at(row), kLineDark, 0.92);
      at(row + 1) = Blend(at(row + 1), highlight, 0.30);
    }
  }
}

// ------------------------------------------------------------------ icons ----
// Each icon is drawn in a 24x24 box with the origin at its top-left corner.

QPen Outline(double width = 1.0) {
  QPen pen(kOutline, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

void DrawBoatHull(QPainter& p) {
  // An open boat seen from a little above and to the side, bow to the right.
  QPainterPath hull;
  hull.moveTo(1.5, 8.5);                             // stern, top
  hull.cubicTo(8, 11.5, 16, 11.0, 22.5, 6.0);        // near gunwale to the bow
  hull.cubicTo(22.0, 11.0, 19.5, 15.5, 14.0, 17.5);  // stem down to the keel
  hull.cubicTo(10.0, 18.8, 5.0, 18.0, 3.0, 15.5);    // keel
  hull.lineTo(1.5, 8.5);                             // transom
  QLinearGradient wood(0, 7, 0, 18);
  wood.setColorAt(0.0, QColor(184, 118, 60));
  wood.setColorAt(1.0, QColor(104, 60, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(wood);
  p.drawPath(hull);

  // Strakes following the sheer.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(86, 48, 20, 200), 0.8));
  for (double drop : {3.0, 6.0}) {
    QPainterPath strake;
    strake.moveTo(1.8, 8.5 + drop * 0.95);
    strake.cubicTo(8, 11.5 + drop, 15.5, 11.0 + drop * 0.9, 22.0 - drop * 0.55, 6.0 + drop * 1.2);
    p.drawPath(strake);
  }

  // The open inside: far gunwale higher than the near one.
  QPainterPath inside;
  inside.moveTo(1.5, 8.5);
  inside.cubicTo(7, 5.2, 15, 4.0, 22.5, 6.0);
  inside.cubicTo(16, 11.0, 8, 11.5, 1.5, 8.5);
  QLinearGradient dark(0, 5, 0, 11);
  dark.setColorAt(0.0, QColor(118, 72, 36));
  dark.setColorAt(1.0, QColor(62, 34, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(dark);
  p.drawPath(inside);
  // Two thwarts across the inside.
  p.setPen(QPen(QColor(196, 140, 80), 1.0));
  p.drawLine(QPointF(8.0, 6.4), QPointF(9.0, 10.4));
  p.drawLine(QPointF(15.0, 5.7), QPointF(15.6, 9.8));

  // Gunwale rails, light wood.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(222, 168, 104), 1.1));
  QPainterPath rail;
  rail.moveTo(1.8, 8.6);
  rail.cubicTo(8, 11.4, 16, 10.9, 22.3, 6.1);
  p.drawPath(rail);

  p.setPen(Outline());
  p.drawPath(hull);
  p.drawPath(inside);
}

void DrawSailingShip(QPainter& p) {
  // A two-masted ship sailing to the right, in the upper 16 rows of the box.
  QPainterPath hull;
  hull.moveTo(2.5, 9.0);
  hull.lineTo(5.5, 10.0);
  hull.lineTo(21.5, 10.0);
  hull.lineTo(23.0, 9.2);
  hull.cubicTo(21.5, 13.0, 19.5, 15.0, 17.0, 15.0);
  hull.lineTo(6.0, 15.0);
  hull.cubicTo(4.0, 14.0, 3.0, 12.0, 2.5, 9.0);
  QLinearGradient wood(0, 9, 0, 15);
  wood.setColorAt(0.0, QColor(150, 86, 40));
  wood.setColorAt(1.0, QColor(84, 46, 20));

  // Masts and bowsprit.
  p.setPen(QPen(QColor(70, 40, 18), 1.0));
  p.drawLine(QPointF(9.5, 10.0), QPointF(9.5, 1.0));
  p.drawLine(QPointF(16.0, 10.0), QPointF(16.0, 2.5));
  p.drawLine(QPointF(21.5, 10.0), QPointF(24.0, 7.5));

  // Sails, bellied by the wind from behind.
  const QColor canvas(248, 242, 222);
  const QColor canvas_shade(206, 196, 170);
  auto square_sail = [&](double left, double right, double top, double bottom) {
    QPainterPath sail;
    sail.moveTo(left, top);
    sail.lineTo(right, top);
    sail.cubicTo(right + 0.8, top + 1.5, right + 0.8, bottom - 1.0, right, bottom);
    sail.lineTo(left, bottom);
    sail.cubicTo(left + 0.8, bottom - 1.0, left + 0.8, top + 1.5, left, top);
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0.0, canvas_shade);
    g.setColorAt(0.6, canvas);
    g.setColorAt(1.0, canvas);
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 100, 78), 0.8));
    p.drawPath(sail);
  };
  square_sail(6.0, 13.0, 2.0, 5.3);
  square_sail(5.5, 13.5, 5.8, 9.3);
  square_sail(13.0, 19.0, 3.5, 6.2);
  square_sail(12.5, 19.5, 6.6, 9.4);
  QPainterPath jib;
  jib.moveTo(17.0, 3.2);
  jib.lineTo(23.0, 8.2);
  jib.lineTo(17.0, 9.0);
  jib.closeSubpath();
  p.setBrush(canvas);
  p.drawPath(jib);

  // Pennant.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 32, 26));
  p.drawPolygon(QPolygonF{QPointF(9.5, 0.5), QPointF(13.5, 1.3), QPointF(9.5, 2.2)});

  p.setBrush(wood);
  p.setPen(Outline());
  p.drawPath(hull);
  // Gun deck stripe.
  p.setPen(QPen(QColor(214, 170, 70), 1.0));
  p.drawLine(QPointF(5.0, 11.8), QPointF(21.0, 11.8));
  p.setPen(QPen(QColor(40, 22, 8), 1.0));
  for (double x = 7.5; x < 20; x += 3.0) p.drawPoint(QPointF(x, 11.8));
}

const QColor kArrowBlue(36, 96, 214);
const QColor kArrowBlueLight(116, 168, 250);
const QColor kArrowNavy(14, 32, 96);

// A horizontal arrow pointing right along row y: a shaft from x tail to x
// neck, shaftHalf above and below y, then a head headHalf high to x tip.
QPainterPath HorizontalArrow(double tail, double neck, double tip, double y, double shaftHalf,
                             double headHalf) {
  QPainterPath arrow;
  arrow.moveTo(tail, y - shaftHalf);
  arrow.lineTo(neck, y - shaftHalf);
  arrow.lineTo(neck, y - headHalf);
  arrow.lineTo(tip, y);
  arrow.lineTo(neck, y + headHalf);
  arrow.lineTo(neck, y + shaftHalf);
  arrow.lineTo(tail, y + shaftHalf);
  arrow.closeSubpath();
  return arrow;
}

void DrawStraightArrow(QPainter& p) {
  const QPainterPath arrow = HorizontalArrow(1.5, 16.5, 23.0, 20.0, 1.5, 4.0);
  QLinearGradient g(0, 16, 0, 24);
  g.setColorAt(0.0, kArrowBlueLight);
  g.setColorAt(0.5, kArrowBlue);
  g.setColorAt(1.0, kArrowBlue.darker(130));
  p.setBrush(g);
  p.setPen(QPen(kArrowNavy, 0.9));
  p.drawPath(arrow);
}

// A thick arc-shaped arrow: a band between two circles, with its head at the
// end angle. Angles in degrees, counter-clockwise, y pointing down.
void DrawArcArrow(QPainter& p, QPointF centre, double radius, double start, double end) {
  constexpr double kPi = 3.14159265358979323846;
  const double half = 1.4;
  const double sweep = end - start;
  auto point = [&](double angle, double r) {
    const double a = angle * kPi / 180.0;
    return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
  };
  const double shaft_end = end - (sweep > 0 ? 1 : -1) * 28.0;
  QPainterPath arrow;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    const double a = start + (shaft_end - start) * i / steps;
    if (i == 0)
      arrow.moveTo(point(a, radius + half));
    else
      arrow.lineTo(point(a, radius + half));
  }
  arrow.lineTo(point(shaft_end, radius + half + 2.2));
  arrow.lineTo(point(end, radius));
  arrow.lineTo(point(shaft_end, radius - half - 2.2));
  for (int i = steps; i >= 0; --i)
    arrow.lineTo(point(start + (shaft_end - start) * i / steps, radius - half));
  arrow.closeSubpath();
  QLinearGradient g(0, centre.y(), 0, centre.y() + radius + 2);
  g.setColorAt(0.0, kArrowBlueLight);
  g.setColorAt(1.0, kArrowBlue.darker(115));
  p.setBrush(g);
  p.setPen(QPen(kArrowNavy, 0.9));
  p.drawPath(arrow);
}

void DrawShipAndStraightArrow(QPainter& p) {
  DrawSailingShip(p);
  DrawStraightArrow(p);
}

void DrawShipAndCurvedArrows(QPainter& p) {
  // The ship a little smaller, so the turning arrows can swing up beside it.
  p.save();
  p.translate(3.0, 0.5);
  p.scale(0.76, 0.86);
  DrawSailingShip(p);
  p.restore();
  DrawArcArrow(p, QPointF(12.0, 14.5), 8.5, 262.0, 165.0);
  DrawArcArrow(p, QPointF(12.0, 14.5), 8.5, 278.0, 375.0);
}

void DrawCloseHauledArrow(QPainter& p) {
  const QPainterPath arrow = HorizontalArrow(1.0, 15.5, 23.5, 12.0, 2.0, 6.0);
  QLinearGradient g(1, 0, 23, 0);
  g.setColorAt(0.0, kArrowBlue);
  g.setColorAt(0.38, kArrowBlue);
  g.setColorAt(0.62, QColor(214, 36, 28));
  g.setColorAt(1.0, QColor(196, 24, 18));
  p.setBrush(g);
  p.setPen(QPen(QColor(30, 16, 30), 0.9));
  p.drawPath(arrow);
  // Light along the top of the shaft.
  p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
  p.drawLine(QPointF(2.0, 11.0), QPointF(15.0, 11.0));
  // The bar across it near the tail.
  p.setPen(QPen(kOutline, 0.9));
  p.setBrush(QColor(252, 252, 248));
  p.drawRect(QRectF(5.5, 4.5, 3.0, 15.0));
}

void DrawCrate(QPainter& p) {
  const QPointF a(2.5, 8.5), b(17.5, 8.5), c(17.5, 22.5), d(2.5, 22.5);  // front face
  const QPointF shift(5.0, -5.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(224, 178, 112));
  p.drawPolygon(QPolygonF{a, a + shift, b + shift, b});  // lid
  p.setBrush(QColor(150, 100, 50));
  p.drawPolygon(QPolygonF{b, b + shift, c + shift, c});  // side
  QLinearGradient front(0, 8, 0, 23);
  front.setColorAt(0.0, QColor(206, 152, 86));
  front.setColorAt(1.0, QColor(176, 122, 62));
  p.setBrush(front);
  p.drawRect(QRectF(a, c));

  // Boards and the frame around the front.
  const QColor board_line(104, 64, 28);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(board_line, 0.8));
  for (double y : {13.2, 17.8}) p.drawLine(QPointF(4.5, y), QPointF(15.5, y));
  p.drawLine(a + shift * 0.5 + QPointF(0.8, 0), b + shift * 0.5 - QPointF(0.8, 0));
  p.drawLine(b + QPointF(3.0, -3.0) + QPointF(0, 1.0), c + QPointF(3.0, -3.0) - QPointF(0, 1.0));
  p.setPen(QPen(QColor(128, 80, 36), 2.0));
  p.drawRect(QRectF(a + QPointF(1.0, 1.0), c - QPointF(1.0, 1.0)));
  // Diagonal brace.
  p.setPen(QPen(QColor(132, 84, 38), 2.2));
  p.drawLine(QPointF(4.0, 21.0), QPointF(16.0, 10.0));
  p.setPen(QPen(QColor(226, 180, 116), 0.7));
  p.drawLine(QPointF(3.6, 20.0), QPointF(15.2, 9.4));
  // Nails.
  p.setPen(QPen(QColor(44, 30, 20), 1.0));
  for (const QPointF& n :
       {QPointF(4.0, 10.0), QPointF(16.0, 10.0), QPointF(4.0, 21.0), QPointF(16.0, 21.0)}) {
    p.drawPoint(n);
  }

  p.setPen(Outline());
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(QPolygonF{a, a + shift, b + shift, c + shift, c, d});
  p.drawPolyline(QPolygonF{a, b, b + shift});
  p.drawLine(b, c);
}

void DrawFigure(QPainter& p, double cx, double top, const QColor& tunic) {
  // Legs.
  p.setPen(QPen(QColor(52, 40, 34), 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(cx - 1.3, top + 13.0), QPointF(cx - 1.4, top + 18.5));
  p.drawLine(QPointF(cx + 1.3, top + 13.0), QPointF(cx + 1.4, top + 18.5));
  // Tunic with the arms at its sides.
  QPainterPath body;
  body.moveTo(cx - 2.0, top + 5.2);
  body.lineTo(cx + 2.0, top + 5.2);
  body.lineTo(cx + 3.6, top + 6.4);
  body.lineTo(cx + 4.0, top + 12.0);
  body.lineTo(cx + 3.0, top + 14.0);
  body.lineTo(cx - 3.0, top + 14.0);
  body.lineTo(cx - 4.0, top + 12.0);
  body.lineTo(cx - 3.6, top + 6.4);
  body.closeSubpath();
  QLinearGradient g(cx - 4, 0, cx + 4, 0);
  g.setColorAt(0.0, tunic.lighter(125));
  g.setColorAt(1.0, tunic.darker(130));
  p.setBrush(g);
  p.setPen(Outline(0.8));
  p.drawPath(body);
  // Belt and hands.
  p.setPen(QPen(QColor(60, 36, 16), 1.0));
  p.drawLine(QPointF(cx - 3.2, top + 10.5), QPointF(cx + 3.2, top + 10.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(232, 188, 146));
  p.drawEllipse(QPointF(cx - 3.9, top + 12.6), 0.9, 0.9);
  p.drawEllipse(QPointF(cx + 3.9, top + 12.6), 0.9, 0.9);
  // Head with dark hair.
  p.setPen(Outline(0.7));
  p.drawEllipse(QPointF(cx, top + 2.6), 2.3, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(64, 40, 22));
  p.drawChord(QRectF(cx - 2.3, top + 0.1, 4.6, 4.0), 0, 180 * 16);
}

void DrawCrew(QPainter& p) {
  const QColor red(206, 30, 24);
  DrawFigure(p, 4.5, 4.0, red.darker(110));
  DrawFigure(p, 19.5, 4.0, red.darker(110));
  DrawFigure(p, 12.0, 2.5, red);  // in front, a little taller
}

void DrawCannonBalls(QPainter& p, const QFont& label_font) {
  constexpr double r = 3.1;
  const double row_step = r * 1.72;
  auto ball = [&](double x, double y) {
    QRadialGradient g(QPointF(x - r * 0.4, y - r * 0.45), r * 1.3);
    g.setColorAt(0.0, QColor(150, 150, 160));
    g.setColorAt(0.25, QColor(62, 62, 70));
    g.setColorAt(1.0, QColor(8, 8, 10));
    p.setBrush(g);
    p.setPen(QPen(QColor(4, 4, 4), 0.7));
    p.drawEllipse(QPointF(x, y), r, r);
  };
  const double base = 14.6;
  // Shadow on the ground under the pile.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 18, 8, 110));
  p.drawEllipse(QPointF(12.5, base + r - 0.2), 10.5, 1.6);
  for (int i = 0; i < 3; ++i) ball(5.6 + i * 6.2, base);
  for (int i = 0; i < 2; ++i) ball(8.7 + i * 6.2, base - row_step);
  ball(11.8, base - 2 * row_step);

  QFont small = label_font;
  small.setPixelSize(8);
  p.setFont(small);
  const QString text = QStringLiteral("max");
  const QFontMetricsF m(small);
  const double x = 12.0 - m.horizontalAdvance(text) / 2.0;
  const double baseline = 23.5;
  p.setPen(QColor(kShadow.red(), kShadow.green(), kShadow.blue(), 200));
  p.drawText(QPointF(x + 0.8, baseline + 0.8), text);
  p.setPen(Qt::white);
  p.drawText(QPointF(x, baseline), text);
}

// Draws one icon with a soft shadow below and to the right, like the labels.
void PlaceIcon(QPainter& canvas, int top, const std::function<void(QPainter&)>& draw) {
  QImage layer(kIconSize + 2, kIconSize + 2, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(0, 0, kIconSize, kIconSize);
    draw(p);
  }
  QImage shadow = layer;
  {
    QPainter p(&shadow);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), kShadow);
  }
  canvas.save();
  canvas.setOpacity(0.45);
  canvas.drawImage(kIconLeft + 1, top + 1, shadow);
  canvas.setOpacity(1.0);
  canvas.drawImage(kIconLeft, top, layer);
  canvas.restore();
}

// ----------------------------------------------------------------- labels ----

// Condensed bold sans-serif, 12 pixels: capitals 9 pixels high, and even
// "Маневренность" and "Команда м/о" end well before the inputs without
// squeezing the letters. Loaded from its file so that no other installed
// font can take its place.
QFont LabelFont() {
  QFont font;
  const int id = QFontDatabase::addApplicationFont(
      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  font.setFamily(families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.front());
  font.setBold(true);
  font.setStretch(QFont::Condensed);
  font.setPixelSize(12);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Draws `text` white with a dark shadow, its ink starting at column
// kLabelLeft and its capitals centred on the band. Tightens the letter
// spacing if the text would reach `limit`; fails if even that is not enough.
bool DrawLabel(QPainter& p, QFont font, const QString& text, int band_top, int band_bottom,
               int limit) {
  for (double spacing = 0.0; spacing >= -1.0; spacing -= 0.25) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF m(font);
    const QRectF ink = m.tightBoundingRect(text);
    const double x = kLabelLeft - ink.left();
    // Right edge of the shadow, the last column that gets ink.
    const double right = x + ink.right() + 1.0;
    if (right > limit) continue;
    const double centre = (band_top + band_bottom + 1) / 2.0;
    const double baseline = std::round(centre + m.capHeight() / 2.0);
    p.setFont(font);
    p.setPen(QColor(kShadow.red(), kShadow.green(), kShadow.blue(), 70));
    p.drawText(QPointF(x + 2, baseline + 2), text);
    p.setPen(kShadow);
    p.drawText(QPointF(x + 1, baseline + 1), text);
    p.setPen(Qt::white);
    p.drawText(QPointF(x, baseline), text);
    std::fprintf(stderr, "label %-14s spacing %5.2f columns %d..%d\n", qPrintable(text), spacing,
                 kLabelLeft, static_cast<int>(std::ceil(right)));
    return true;
  }
  std::fprintf(stderr, "draw_background: label \"%s\" does not fit before column %d\n",
               qPrintable(text), limit);
  return false;
}

// ------------------------------------------------------------------ JPEG ----

bool WriteJpeg(const QImage& picture, const char* path) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::perror(path);
    return false;
  }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);  // on error: message and exit, fine for a tool
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  jpeg_set_quality(&cinfo, 94, TRUE);  // baseline-compatible tables
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.optimize_coding = FALSE;
  cinfo.restart_interval = 25;  // one row of 8x8 MCUs
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 2;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(file) == 0;
}

// ------------------------------------------------------------------ bands ----

struct Band {
  int top;
  int bottom;
  const char* label;  // UTF-8
  int label_limit;    // first column the label must not reach
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.jpg [PREVIEW.png]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(kFrameDark);
  DrawGround(picture);
  DrawSeparators(picture);
  DrawFrame(picture);

  const QFont font = LabelFont();
  const std::array<Band, 7> bands{{
      {34, 63, "Корпус", 136},
      {65, 94, "Скорость", 136},
      {96, 124, "Маневренность", 136},
      {126, 156, "Бейдевинд", 136},
      {158, 187, "Трюм", 136},
      {189, 218, "Команда м/о", 115},
      {220, 249, "Вооружение", 136},
  }};
  const std::array<std::function<void(QPainter&)>, 7> icons{
      DrawBoatHull,
      DrawShipAndStraightArrow,
      DrawShipAndCurvedArrows,
      DrawCloseHauledArrow,
      DrawCrate,
      DrawCrew,
      [&font](QPainter& p) { DrawCannonBalls(p, font); },
  };

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  bool ok = true;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Band& band = bands[i];
    const int icon_top = (band.top + band.bottom + 1) / 2 - kIconSize / 2;
    PlaceIcon(painter, icon_top, icons[i]);
    ok = DrawLabel(painter, font, QString::fromUtf8(band.label), band.top, band.bottom,
                   band.label_limit) &&
         ok;
  }
  painter.end();
  if (!ok) return 1;

  if (!WriteJpeg(picture, argv[1])) return 1;
  if (argc == 3 && !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "draw_background: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
