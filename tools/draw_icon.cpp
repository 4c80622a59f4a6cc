// draw_icon: draws the application icon and writes it as XPM and PNG.
//
//   draw_icon OUTPUT.xpm [OUTPUT.png]
//
// 32x32 pixels in the classic 16-colour palette plus transparency, coarsely
// dithered, in the style of old desktop icons: a bulky white and light-grey
// dome with a maroon upper edge, standing on a wide grey brim that reaches
// out to the lower left, a black shadow under it. The picture fills rows
// 4..26 and every column; the rest is transparent.
//
// Each pixel is worked out from a few shapes and a light direction and then
// snapped to the palette with a 4x4 ordered dither, so the result is the same
// on every run and every machine.

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSize = 32;

// The standard 16-colour palette, in its usual order.
enum Colour : int {
  kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kGrey,
  kSilver, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
  kTransparent,
};
constexpr std::array<unsigned, 16> kPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// 4x4 Bayer matrix, thresholds in (0, 1).
double Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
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

Colour DomePixel(int px, int py) {
  const double x = px + 0.5, y = py + 0.5;
  // The maroon edge: dome pixels of the upper half that touch the outside.
  const bool upper = y < kDomeBase - 5.0;
  bool edge = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!InDome(x + dx, y + dy)) edge = true;
  if (upper && edge) return kMaroon;
  // A second, broken row of purple just inside the maroon edge.
  if (upper && !InDome(x, y - 2.0) && ((px + py) & 1) == 0) return kPurple;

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

Colour BrimPixel(int px, int py) {
  const double x = px + 0.5, y = py + 0.5;
  double u, v;
  BrimCoords(x, y, u, v);
  // The front rim: the lowest row of the brim where it turns down.
  if (!InBrim(x, y + 1.0)) return u < 0.2 ? kBlack : kGrey;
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

Colour Pixel(int px, int py) {
  const double x = px + 0.5, y = py + 0.5;
  if (InDome(x, y)) return DomePixel(px, py);
  if (InBrim(x, y)) return BrimPixel(px, py);
  if (InShadow(x, y)) return kBlack;
  return kTransparent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.xpm [OUTPUT.png]\n", argv[0]);
    return 2;
  }
  std::array<std::array<Colour, kSize>, kSize> pixels{};
  int top = kSize, bottom = -1, left = kSize, right = -1;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      pixels[y][x] = Pixel(x, y);
      if (pixels[y][x] != kTransparent) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (top != 4 || bottom != 26 || left != 0 || right != kSize - 1) {
    std::fprintf(stderr, "draw_icon: picture covers rows %d..%d, columns %d..%d, not 4..26, 0..31\n",
                 top, bottom, left, right);
    return 1;
  }

  // XPM: one character per pixel, hex digit = palette index, space = none.
  std::string xpm = "/* XPM */\nstatic const char *zmr_calculate[] = {\n\"32 32 17 1\",\n\"  c None\",\n";
  char line[64];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(line, sizeof line, "\"%x c #%06X\",\n", i, kPalette[static_cast<std::size_t>(i)]);
    xpm += line;
  }
  for (int y = 0; y < kSize; ++y) {
    xpm += '"';
    for (int x = 0; x < kSize; ++x) {
      const Colour c = pixels[y][x];
      xpm += c == kTransparent ? ' ' : "0123456789abcdef"[c];
    }
    xpm += y + 1 < kSize ? "\",\n" : "\"\n";
  }
  xpm += "};\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(xpm.data(), 1, xpm.size(), file) != xpm.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }

  if (argc == 3) {
    QImage png(kSize, kSize, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (unsigned rgb : kPalette) table.append(0xFF000000u | rgb);
    table.append(qRgba(0, 0, 0, 0));
    png.setColorTable(table);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) png.setPixel(x, y, static_cast<unsigned>(pixels[y][x]));
    if (!png.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
      std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
