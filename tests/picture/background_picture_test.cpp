// SPDX-License-Identifier: MIT
// The background picture: the form of the JPEG file in assets/, the pixels
// the program holds (libjpeg's decode of that file, made at build time), the
// layout that can be seen in them, and no JPEG library in the process.

#include "qt/background_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes AssetJpeg() {
  std::ifstream in(ZMR_ASSETS_DIR "/background.jpg", std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " ZMR_ASSETS_DIR "/background.jpg");
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ------------------------------------------------------------ file form ----

struct Segment {
  unsigned char marker;  // the byte after 0xFF
  Bytes payload;         // without the length field
};

struct JpegFile {
  std::vector<Segment> header;         // SOI .. SOS, SOS included
  std::vector<unsigned char> in_scan;  // markers met in the entropy-coded data
  bool ends_with_eoi = false;
};

// A minimal walk over the marker structure; fails the test on anything it
// cannot follow.
JpegFile Parse(const Bytes& b) {
  JpegFile file;
  std::size_t i = 0;
  auto need = [&](std::size_t n) {
    if (i + n > b.size()) throw std::runtime_error("truncated at " + std::to_string(i));
  };
  need(2);
  if (b[0] != 0xFF || b[1] != 0xD8) throw std::runtime_error("no SOI");
  file.header.push_back({0xD8, {}});
  i = 2;
  for (;;) {
    need(4);
    if (b[i] != 0xFF) throw std::runtime_error("no marker at " + std::to_string(i));
    const unsigned char marker = b[i + 1];
    const std::size_t length = static_cast<std::size_t>(b[i + 2]) << 8 | b[i + 3];
    i += 2;
    need(length);
    file.header.push_back({marker, Bytes(b.begin() + static_cast<long>(i) + 2,
                                         b.begin() + static_cast<long>(i + length))});
    i += length;
    if (marker == 0xDA) break;  // SOS: entropy-coded data follows
  }
  // In the scan, 0xFF is followed by 0x00 (a stuffed data byte) or a marker.
  for (; i + 1 < b.size(); ++i) {
    if (b[i] != 0xFF || b[i + 1] == 0x00) continue;
    file.in_scan.push_back(b[i + 1]);
    ++i;
  }
  file.ends_with_eoi = b.size() >= 2 && b[b.size() - 2] == 0xFF && b.back() == 0xD9;
  return file;
}

std::optional<Segment> Find(const JpegFile& file, unsigned char marker) {
  for (const Segment& s : file.header)
    if (s.marker == marker) return s;
  return std::nullopt;
}

TEST(BackgroundJpeg, StartsWithJfif102) {
  const JpegFile file = Parse(AssetJpeg());
  ASSERT_GE(file.header.size(), 2u);
  const Segment& app0 = file.header[1];
  ASSERT_EQ(app0.marker, 0xE0) << "APP0 must follow SOI";
  ASSERT_GE(app0.payload.size(), 7u);
  EXPECT_EQ(std::string(app0.payload.begin(), app0.payload.begin() + 5), std::string("JFIF\0", 5));
  EXPECT_EQ(app0.payload[5], 1);
  EXPECT_EQ(app0.payload[6], 2);
}

TEST(BackgroundJpeg, IsBaseline8Bit196x317YCbCrWithoutSubsampling) {
  const JpegFile file = Parse(AssetJpeg());
  for (const Segment& s : file.header) {
    const bool other_frame = s.marker >= 0xC1 && s.marker <= 0xCF && s.marker != 0xC4 &&
                             s.marker != 0xC8 && s.marker != 0xCC;
    EXPECT_FALSE(other_frame) << "non-baseline frame marker FF" << std::hex << int{s.marker};
  }
  const auto sof = Find(file, 0xC0);
  ASSERT_TRUE(sof.has_value()) << "no SOF0";
  const Bytes& p = sof->payload;
  ASSERT_EQ(p.size(), 6u + 3u * 3u);
  EXPECT_EQ(p[0], 8) << "sample precision";
  EXPECT_EQ(p[1] << 8 | p[2], 317) << "height";
  EXPECT_EQ(p[3] << 8 | p[4], 196) << "width";
  ASSERT_EQ(p[5], 3) << "components";
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(p[6 + 3 * c], c + 1) << "component ids 1, 2, 3 (Y, Cb, Cr)";
    EXPECT_EQ(p[7 + 3 * c], 0x11) << "sampling of component " << c + 1;
  }
  const auto sos = Find(file, 0xDA);
  ASSERT_TRUE(sos.has_value());
  EXPECT_EQ(sos->payload.at(0), 3) << "one interleaved scan of all three components";
}

TEST(BackgroundJpeg, RestartsEveryMcuRow) {
  const JpegFile file = Parse(AssetJpeg());
  const auto dri = Find(file, 0xDD);
  ASSERT_TRUE(dri.has_value()) << "no DRI";
  ASSERT_EQ(dri->payload.size(), 2u);
  EXPECT_EQ(dri->payload[0] << 8 | dri->payload[1], 25);

  // 25 x 40 MCUs of 8x8 pixels, a restart after every 25 but the last:
  // RST0..RST7 in turn, 39 of them, then EOI and nothing after it.
  ASSERT_TRUE(file.ends_with_eoi);
  ASSERT_FALSE(file.in_scan.empty());
  EXPECT_EQ(file.in_scan.back(), 0xD9);
  const std::vector<unsigned char> restarts(file.in_scan.begin(), file.in_scan.end() - 1);
  ASSERT_EQ(restarts.size(), 39u);
  for (std::size_t k = 0; k < restarts.size(); ++k) {
    EXPECT_EQ(restarts[k], 0xD0 + k % 8) << "restart marker " << k;
  }
}

// -------------------------------------------------------------- decoding ----

// libjpeg-turbo's own decode of the file in assets/ now, by its djpeg with
// no options (islow DCT, as the library decodes by default). The PPM is read
// here: Qt's image readers would load every image plugin, libjpeg with them.
QImage LibjpegDecode() {
  const std::string command = "'" ZMR_DJPEG "' -ppm '" ZMR_ASSETS_DIR "/background.jpg'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  int width = 0, height = 0, maximum = 0;
  QImage image;
  if (std::fscanf(pipe, "P6 %d %d %d", &width, &height, &maximum) == 3 && maximum == 255 &&
      std::fgetc(pipe) == '\n') {
    image = QImage(width, height, QImage::Format_RGB32);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height && !image.isNull(); ++y) {
      if (std::fread(row.data(), 1, row.size(), pipe) != row.size()) image = QImage();
      for (int x = 0; x < width && !image.isNull(); ++x)
        image.setPixel(x, y, qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
  }
  if (pclose(pipe) != 0) return {};
  return image;
}

TEST(BackgroundPicture, IsLibjpegsDecodeOfTheJpegPixelForPixel) {
  const QImage expected = LibjpegDecode();
  ASSERT_FALSE(expected.isNull()) << "djpeg did not decode " ZMR_ASSETS_DIR "/background.jpg";
  const QImage picture = zmr::qt::BackgroundPicture();
  ASSERT_EQ(picture.size(), QSize(196, 317));
  ASSERT_EQ(picture.size(), expected.size());
  // 24-bit colour in the window's own pixel layout: drawn by copying rows,
  // not converted at every paint.
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);
  int wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb got = picture.pixel(x, y), want = expected.pixel(x, y);
      if (got == want) continue;
      if (wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << ", libjpeg gives "
                      << want << " (a stale or mangled copy of the picture)";
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that differ from libjpeg's decode";
}

TEST(BackgroundPicture, IsTheProgramsOwnPixelsNotACopy) {
  const QImage first = zmr::qt::BackgroundPicture();
  const QImage second = zmr::qt::BackgroundPicture();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.constBits(), second.constBits()) << "each call copied the pixels";
  EXPECT_EQ(first.bytesPerLine(), 196 * 4) << "rows padded or packed otherwise";
}

// What /proc/self/maps says is mapped: any JPEG library, named by its file.
std::vector<std::string> MappedJpegLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);)
    if (line.find("jpeg") != std::string::npos) found.push_back(line);
  return found;
}

// Reading the JPEG at run time (libjpeg loaded by hand, or Qt's JPEG
// plugin, which loads it too) would map its code and tables for the
// program's life; the picture is decoded when the program is built.
TEST(BackgroundPicture, LoadsNoJpegLibrary) {
  ASSERT_EQ(MappedJpegLibraries(), std::vector<std::string>{})
      << "mapped before the picture was drawn here";
  QImage drawn(196, 317, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  {
    QPainter painter(&drawn);
    painter.drawImage(QPoint(0, 0), zmr::qt::BackgroundPicture());
  }
  EXPECT_EQ(drawn, zmr::qt::BackgroundPicture());
  EXPECT_EQ(MappedJpegLibraries(), std::vector<std::string>{}) << "loaded for the picture";
}

// -------------------------------------------------------- what it shows ----

const QImage& Picture() {
  static const QImage picture = zmr::qt::BackgroundPicture();
  return picture;
}

int Luma(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

// Mean brightness of the pixels x0..x1, y0..y1 (inclusive).
double MeanLuma(int x0, int x1, int y0, int y1) {
  double sum = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) sum += Luma(Picture().pixel(x, y));
  return sum / ((x1 - x0 + 1) * (y1 - y0 + 1));
}

bool IsLabelWhite(QRgb c) { return qRed(c) >= 215 && qGreen(c) >= 215 && qBlue(c) >= 215; }

int WhitePixels(int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += IsLabelWhite(Picture().pixel(x, y)) ? 1 : 0;
  return n;
}

TEST(BackgroundPicture, FrameHasALightLineBetweenDarkOnes) {
  ASSERT_FALSE(Picture().isNull());
  struct Side {
    const char* name;
    bool vertical;  // a column (left, right) or a row (top, bottom)
    int dark_outer, light, dark_inner;
  };
  // Away from the corner ornaments.
  const Side sides[] = {
      {"left", true, 1, 2, 3},
      {"right", true, 193, 194, 195},
      {"top", false, 0, 1, 2},
      {"bottom", false, 313, 314, 315},
  };
  for (const Side& s : sides) {
    auto mean = [&](int at) {
      return s.vertical ? MeanLuma(at, at, 20, 296) : MeanLuma(20, 175, at, at);
    };
    const double light = mean(s.light);
    EXPECT_GT(light, mean(s.dark_outer) + 40) << s.name;
    EXPECT_GT(light, mean(s.dark_inner) + 40) << s.name;
    EXPECT_LT(mean(s.dark_inner), 100) << s.name << ": the frame is dark brown";
  }
}

TEST(BackgroundPicture, SeparatorLinesLieOnTheirRows) {
  ASSERT_FALSE(Picture().isNull());
  // Columns 40..130 hold labels in bands 2-8, but five rows above a line are
  // clear of them everywhere.
  for (int row : {33, 64, 95, 125, 157, 188, 219, 250, 282}) {
    const double line = MeanLuma(40, 130, row, row);
    EXPECT_LT(line + 30, MeanLuma(40, 130, row - 5, row - 5)) << "row " << row;
    EXPECT_LT(line + 30, MeanLuma(40, 130, row + 4, row + 4)) << "row " << row;
    // Across the whole inner width, up to the frame (left of the icons).
    EXPECT_LT(MeanLuma(4, 5, row, row) + 30, MeanLuma(4, 5, row - 3, row - 3)) << "row " << row;
    EXPECT_LT(MeanLuma(190, 191, row, row) + 30, MeanLuma(190, 191, row - 3, row - 3))
        << "row " << row;
  }
}

TEST(BackgroundPicture, GroundIsSandBrownAndDarkerAtTheTop) {
  ASSERT_FALSE(Picture().isNull());
  struct Area {
    const char* name;
    int y0, y1;
    int r, g, b;  // expected mean colour
  };
  // Columns clear of the icons and labels.
  const Area areas[] = {
      {"band 1", 10, 27, 137, 107, 74},
      {"band 9", 255, 278, 160, 130, 95},
      {"band 10", 287, 308, 160, 130, 95},
  };
  for (const Area& a : areas) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = a.y0; y <= a.y1; ++y) {
      for (int x = 20; x <= 175; ++x) {
        const QRgb c = Picture().pixel(x, y);
        sum[0] += qRed(c);
        sum[1] += qGreen(c);
        sum[2] += qBlue(c);
        ++n;
      }
    }
    EXPECT_NEAR(sum[0] / n, a.r, 8) << a.name;
    EXPECT_NEAR(sum[1] / n, a.g, 8) << a.name;
    EXPECT_NEAR(sum[2] / n, a.b, 8) << a.name;
  }
}

TEST(BackgroundPicture, LabelsOnlyInBands2To8AndClearOfTheInputs) {
  ASSERT_FALSE(Picture().isNull());
  struct Band {
    int number, top, bottom;
    int label_end;  // first column covered by an input; 0: no label
  };
  const Band bands[] = {
      {1, 4, 32, 0},      {2, 34, 63, 138},   {3, 65, 94, 138},   {4, 96, 124, 138},
      {5, 126, 156, 138}, {6, 158, 187, 138}, {7, 189, 218, 117}, {8, 220, 249, 138},
      {9, 251, 281, 0},   {10, 283, 312, 0},
  };
  for (const Band& b : bands) {
    if (b.label_end == 0) {
      EXPECT_EQ(WhitePixels(4, 191, b.top, b.bottom), 0) << "band " << b.number << " is empty";
      continue;
    }
    EXPECT_GT(WhitePixels(41, b.label_end - 1, b.top, b.bottom), 40)
        << "band " << b.number << " has its label";
    EXPECT_GT(WhitePixels(41, 44, b.top, b.bottom), 0)
        << "band " << b.number << ": the label starts at column 41 or 42";
    EXPECT_EQ(WhitePixels(30, 40, b.top, b.bottom), 0)
        << "band " << b.number << ": white between the icon and the label";
    EXPECT_EQ(WhitePixels(b.label_end, 191, b.top, b.bottom), 0)
        << "band " << b.number << ": the label reaches under the input";
    // About 10 pixels high (capitals and descenders) and centred on the band.
    int first = -1, last = -1;
    for (int y = b.top; y <= b.bottom; ++y) {
      if (WhitePixels(41, b.label_end - 1, y, y) == 0) continue;
      if (first < 0) first = y;
      last = y;
    }
    EXPECT_GE(last - first + 1, 8) << "band " << b.number;
    EXPECT_LE(last - first + 1, 13) << "band " << b.number;
    EXPECT_NEAR((first + last) / 2.0, (b.top + b.bottom) / 2.0, 3.0) << "band " << b.number;
  }
}

}  // namespace
