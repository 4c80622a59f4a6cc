// SPDX-License-Identifier: MIT
// draw_icon: draws the application icon and writes every file made from it.
//
//   draw_icon ASSETS_DIR
//
// The icon is 32x32 pixels in the classic 16-colour palette plus
// transparency, coarsely dithered, in the style of old desktop icons: a bulky
// white and light-grey dome with a maroon upper edge, standing on a wide grey
// brim that reaches out to the lower left, a black shadow under it. The
// picture fills rows 4..26 and every column; the rest is transparent.
//
// Each pixel is worked out from a few shapes and a light direction and then
// snapped to the palette with a 4x4 ordered dither, so the result is the same
// on every run and every machine. The same shapes drawn on a 16 or a 48 pixel
// grid give the icons for those sizes, each dithered on its own pixels.
//
// Written into ASSETS_DIR:
//   zmr-calculate.xpm, zmr-calculate.png    the 32x32 icon (built into the
//                                           program from the XPM)
//   icons/hicolor/NxN/apps/zmr-calculate.png
//       N = 32, 64, 128, 256: the 32x32 icon, each pixel a whole N/32 square
//       N = 16, 48: drawn for that size
//   icons/hicolor/scalable/apps/zmr-calculate.svg
//       the 32x32 icon's pixels as squares, one path per colour

#include <QDir>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The icon's own size; the shapes below are measured on its grid.
constexpr int kSize = 32;

// The standard 16-colour palette, in its usual order.
enum Colour : int {
  kBlack,
  kMaroon,
  kGreen,
  kOlive,
  kNavy,
  kPurple,
  kTeal,
  kGrey,
  kSilver,
  kRed,
  kLime,
  kYellow,
  kBlue,
  kFuchsia,
  kAqua,
  kWhite,
  kTransparent,
};
constexpr std::array<unsigned, 16> kPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// 4x4 Bayer matrix, thresholds in (0, 1).
double Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

// Picks `light` or `dark` so that, over an area, a fraction `t` is `light`.
Colour Dither(int x, int y, double t, Colour dark, Colour light) {
  return t > Bayer(x, y) ? light : dark;
}

// Shapes, in pixel-centre coordinates.
constexpr double kDomeX = 19.0, kDomeBase = 19.5, kDomeRx = 10.8, kDomeRy = 15.5;
constexpr double kBrimX = 15.2, kBrimY = 20.6, kBrimA = 17.2, kBrimB = 4.6;
constexpr double kBrimTilt = -0.215;  // radians; the left end hangs lower

double DomeValue(double x, double y) {
  const double dx = (x - kDomeX) / kDomeRx;
  const double dy = (y - kDomeBase) / kDomeRy;
  return dx * dx + dy * dy;
}
bool InDome(double x, double y) { return y <= kDomeBase + 0.5 && DomeValue(x, y) <= 1.0; }

// Brim coordinates: u along the brim (-1..1 from left to right end), v across.
void BrimCoords(double x, double y, double& u, double& v) {
  const double c = std::cos(kBrimTilt), s = std::sin(kBrimTilt);
  const double dx = x - kBrimX, dy = y - kBrimY;
  u = (dx * c + dy * s) / kBrimA;
  v = (-dx * s + dy * c) / kBrimB;
}
bool InBrim(double x, double y) {
  double u, v;
  BrimCoords(x, y, u, v);
  return u * u + v * v <= 1.0;
}
bool InShadow(double x, double y) { return InBrim(x - 0.6, y - 1.0) || InBrim(x + 1.2, y - 0.8); }

// A pixel (px, py) of an icon drawn on a grid of `size` pixels: its centre
// (x, y) in the 32-pixel grid's units, and `step`, the width of one of its
// pixels in those units.
struct Spot {
  int px, py;
  double x, y, step;
};

Spot At(int px, int py, int size) {
  const double step = static_cast<double>(kSize) / size;
  return {px, py, (px + 0.5) * step, (py + 0.5) * step, step};
}

Colour DomePixel(const Spot& p) {
  const int px = p.px, py = p.py;
  const double x = p.x, y = p.y;
  // The maroon edge: dome pixels of the upper half that touch the outside.
  const bool upper = y < kDomeBase - 5.0;
  bool edge = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!InDome(x + dx * p.step, y + dy * p.step)) edge = true;
  if (upper && edge) return kMaroon;
  // A second, broken row of purple just inside the maroon edge.
  if (upper && !InDome(x, y - 2.0 * p.step) && ((px + py) & 1) == 0) return kPurple;

  // Shading of an ellipsoid lit from the upper left, in front of the viewer.
  const double nx = (x - kDomeX) / kDomeRx;
  const double ny = (y - kDomeBase) / kDomeRy;
  const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  const double light = std::max(0.0, -0.55 * nx - 0.45 * ny + 0.70 * nz);
  if (light > 0.88) return kWhite;
  if (light > 0.62) return Dither(px, py, (light - 0.62) / 0.26, kSilver, kWhite);
  if (light > 0.35) return kSilver;
  if (light > 0.12) return Dither(px, py, (light - 0.12) / 0.23, kGrey, kSilver);
  return Dither(px, py, 0.35, kBlack, kGrey);
}

Colour BrimPixel(const Spot& p) {
  const int px = p.px, py = p.py;
  const double x = p.x, y = p.y;
  double u, v;
  BrimCoords(x, y, u, v);
  // The front rim: the lowest row of the brim where it turns down.
  if (!InBrim(x, y + p.step)) return u < 0.2 ? kBlack : kGrey;
  // Contact shadow of the dome on the brim, just in front of its base.
  const double ahead = y - kDomeBase;
  if (ahead > 0.0 && ahead < 2.5 && std::abs(x - kDomeX) < kDomeRx * 0.95) {
    return Dither(px, py, 0.3, kGrey, kGreen);
  }
  // The top face: lighter towards the back (v < 0) and the left, olive
  // flecks in the mid tones like the weave of straw.
  const double light = 0.55 - 0.35 * v - 0.15 * u;
  if (light > 0.78) return Dither(px, py, (light - 0.78) / 0.3, kSilver, kWhite);
  if (light > 0.52) return Dither(px, py, (light - 0.52) / 0.26, kGrey, kSilver);
  if (light > 0.30) return Dither(px, py, 0.3, kGrey, kOlive);
  return Dither(px, py, 0.35, kBlack, kGrey);
}

Colour Pixel(const Spot& p) {
  if (InDome(p.x, p.y)) return DomePixel(p);
  if (InBrim(p.x, p.y)) return BrimPixel(p);
  if (InShadow(p.x, p.y)) return kBlack;
  return kTransparent;
}

// An icon as palette indices, row by row.
struct Icon {
  int size;
  std::vector<Colour> pixels;
  Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

Icon Draw(int size) {
  Icon icon{size, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.pixels.push_back(Pixel(At(x, y, size)));
  return icon;
}

// Each pixel of `icon` becomes a factor x factor square: no smoothing.
Icon Enlarge(const Icon& icon, int factor) {
  Icon big{icon.size * factor, {}};
  for (int y = 0; y < big.size; ++y)
    for (int x = 0; x < big.size; ++x) big.pixels.push_back(icon.at(x / factor, y / factor));
  return big;
}

bool WriteFile(const QString& path, const std::string& text) {
  std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fclose(file) != 0) {
    std::perror(path.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// XPM: one character per pixel, hex digit = palette index, space = none.
std::string Xpm(const Icon& icon) {
  std::string xpm =
      "/* XPM */\nstatic const char *zmr_calculate[] = {\n\"32 32 17 1\",\n\"  c None\",\n";
  char line[64];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(line, sizeof line, "\"%x c #%06X\",\n", i, kPalette[static_cast<std::size_t>(i)]);
    xpm += line;
  }
  for (int y = 0; y < icon.size; ++y) {
    xpm += '"';
    for (int x = 0; x < icon.size; ++x) {
      const Colour c = icon.at(x, y);
      xpm += c == kTransparent ? ' ' : "0123456789abcdef"[c];
    }
    xpm += y + 1 < icon.size ? "\",\n" : "\"\n";
  }
  xpm += "};\n";
  return xpm;
}

// PNG with a 17-entry colour table: the palette and one transparent entry.
bool WritePng(const QString& path, const Icon& icon) {
  QImage png(icon.size, icon.size, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (unsigned rgb : kPalette) table.append(0xFF000000u | rgb);
  table.append(qRgba(0, 0, 0, 0));
  png.setColorTable(table);
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x) png.setPixel(x, y, static_cast<unsigned>(icon.at(x, y)));
  if (!QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)) || !png.save(path, "PNG")) {
    std::fprintf(stderr, "draw_icon: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// SVG: one path per colour, each row's runs of that colour as rectangles of
// whole pixels, drawn with crisp edges so that no seams show between them.
std::string Svg(const Icon& icon) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(icon.size) + "\" height=\"" + std::to_string(icon.size) + "\" viewBox=\"0 0 " +
      std::to_string(icon.size) + " " + std::to_string(icon.size) +
      "\" shape-rendering=\"crispEdges\">\n";
  char colour[8];
  for (int c = 0; c < 16; ++c) {
    std::string d;
    for (int y = 0; y < icon.size; ++y) {
      for (int x = 0; x < icon.size;) {
        if (icon.at(x, y) != c) {
          ++x;
          continue;
        }
        int end = x;
        while (end < icon.size && icon.at(end, y) == c) ++end;
        d += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(end - x) +
             "v1h-" + std::to_string(end - x) + "z";
        x = end;
      }
    }
    if (d.empty()) continue;
    std::snprintf(colour, sizeof colour, "#%06X", kPalette[static_cast<std::size_t>(c)]);
    svg += "  <path fill=\"" + std::string(colour) + "\" d=\"" + d + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
    return 2;
  }
  const QString assets = QString::fromLocal8Bit(argv[1]);
  const Icon icon = Draw(kSize);
  int top = kSize, bottom = -1, left = kSize, right = -1;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (icon.at(x, y) != kTransparent) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (top != 4 || bottom != 26 || left != 0 || right != kSize - 1) {
    std::fprintf(stderr,
                 "draw_icon: picture covers rows %d..%d, columns %d..%d, not 4..26, 0..31\n", top,
                 bottom, left, right);
    return 1;
  }

  const QString hicolor = assets + QStringLiteral("/icons/hicolor/");
  auto themed = [&](int size) {
    return hicolor + QStringLiteral("%1x%1/apps/zmr-calculate.png").arg(size);
  };
  bool ok = WriteFile(assets + QStringLiteral("/zmr-calculate.xpm"), Xpm(icon)) &&
            WritePng(assets + QStringLiteral("/zmr-calculate.png"), icon);
  for (int factor : {1, 2, 4, 8})
    ok = ok && WritePng(themed(kSize * factor), Enlarge(icon, factor));
  for (int size : {16, 48}) ok = ok && WritePng(themed(size), Draw(size));
  ok = ok && QDir().mkpath(hicolor + QStringLiteral("scalable/apps")) &&
       WriteFile(hicolor + QStringLiteral("scalable/apps/zmr-calculate.svg"), Svg(icon));
  return ok ? 0 : 1;
}
