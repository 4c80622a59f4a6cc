// SPDX-License-Identifier: MIT
// What the desktop session test needs of the X desktop beyond xdotool and
// xprop, which a person has without thinking: another program's copy,
// paste and selection, and eyes for what the screen shows, in the screen's
// own pixels whatever the desktop's scale.
//   desktop-tool clipboard TEXT        own the clipboard and the primary
//                                      selection with TEXT until ended;
//                                      prints "ready" once they are set
//   desktop-tool paste clipboard|selection
//                                      prints the text of the clipboard or
//                                      of the primary selection
//   desktop-tool grab WINDOW FILE.png  what the window shows on the screen
//   desktop-tool ink FILE.png X Y W H  in that rectangle (a field with its
//                                      one-pixel border), the first and last
//                                      columns, counted from its left edge,
//                                      where text is drawn; "-1 -1" for none
//   desktop-tool likeness SMALL.png LARGE.png
//                                      whether LARGE is SMALL at a whole
//                                      factor N (scaled_likeness.h): prints
//                                      N, 0 if none, and the pixels that
//                                      differ
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/scaled_likeness.h"

namespace {

int Clipboard(const char* text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromUtf8(text), QClipboard::Clipboard);
  if (clipboard->supportsSelection())
    clipboard->setText(QString::fromUtf8(text), QClipboard::Selection);
  std::printf("ready\n");
  std::fflush(stdout);
  return QGuiApplication::exec();
}

int Paste(const char* from) {
  const bool selection = std::strcmp(from, "selection") == 0;
  if (!selection && std::strcmp(from, "clipboard") != 0) return 2;
  const QString text =
      QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
  std::printf("%s\n", text.toUtf8().constData());
  return 0;
}

int Grab(const char* window, const char* file) {
  const WId id = std::strtoul(window, nullptr, 0);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(id);
  if (shot.isNull() || !shot.save(QString::fromUtf8(file), "PNG")) {
    std::fprintf(stderr, "desktop-tool: cannot grab window %s into %s\n", window, file);
    return 1;
  }
  return 0;
}

// Text is black on the field's grey or white: a pixel at least as dark as
// the middle of a stroke's anti-aliased edge. The border rows and columns
// are left out.
int Ink(const char* file, int x, int y, int w, int h) {
  const QImage image(QString::fromUtf8(file));
  if (image.isNull()) {
    std::fprintf(stderr, "desktop-tool: cannot read %s\n", file);
    return 1;
  }
  int first = -1;
  int last = -1;
  for (int column = 1; column < w - 1; ++column) {
    for (int row = 2; row < h - 2; ++row) {
      if (qGray(image.pixel(x + column, y + row)) < 64) {
        if (first < 0) first = column;
        last = column;
        break;
      }
    }
  }
  std::printf("%d %d\n", first, last);
  return 0;
}

int Likeness(const char* small, const char* large) {
  const QImage smallImage(QString::fromUtf8(small));
  const QImage largeImage(QString::fromUtf8(large));
  if (smallImage.isNull() || largeImage.isNull()) {
    std::fprintf(stderr, "desktop-tool: cannot read %s or %s\n", small, large);
    return 1;
  }
  const zmr::testing::ScaledLikeness likeness = zmr::testing::CompareScaled(smallImage, largeImage);
  std::printf("%d %d\n", likeness.factor, likeness.differing);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The screen's own pixels, not the desktop's scaled ones.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  if (argc == 3 && std::strcmp(argv[1], "clipboard") == 0) return Clipboard(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "paste") == 0 && Paste(argv[2]) == 0) return 0;
  if (argc == 4 && std::strcmp(argv[1], "grab") == 0) return Grab(argv[2], argv[3]);
  if (argc == 7 && std::strcmp(argv[1], "ink") == 0) {
    return Ink(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
               std::atoi(argv[6]));
  }
  if (argc == 4 && std::strcmp(argv[1], "likeness") == 0) return Likeness(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: desktop-tool clipboard TEXT | paste clipboard|selection | grab WINDOW FILE.png\n"
      "       | ink FILE.png X Y W H | likeness SMALL.png LARGE.png\n");
  return 2;
}
