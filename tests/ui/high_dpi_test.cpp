// SPDX-License-Identifier: MIT
// The window at a desktop font setting of 192 dots per inch (Xft.dpi: 192,
// a common scaling setting): it must draw the pixels it draws at 96. Run on
// an offscreen screen that reports 192 (offscreen_192dpi.json); the desktop
// session test compares whole screenshots at 96 and 192 on a real X server.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "window_driver.h"

QT_BEGIN_NAMESPACE
// For readable failures.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace zmr::testing {
namespace {

QRect ArrowOf(QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
}

using HighDpi = WindowTest;

TEST_F(HighDpi, TheScreenReallyReports192) {
  // Without the program's start-up setting Qt would use the screen's 192.
  QApplication::setAttribute(Qt::AA_Use96Dpi, false);
  const qreal reported = QApplication::primaryScreen()->logicalDotsPerInch();
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  ASSERT_EQ(192, reported) << "the test runs on the wrong screen";
}

TEST_F(HighDpi, BoxesKeepTheirArrowAndTextPartInPixels) {
  TForm1& w = window();
  const Controls ui(w);
  // At 96 dpi the Windows style's arrow is 16 pixels wide, at the box's right
  // end inside its 2-pixel frame; at 192 it was 32 and covered the calibre.
  struct Box {
    QComboBox* box;
    QRect arrow;
    QRect text;
    const char* why;
  } const boxes[] = {
      {ui.ComboBox1, {158, 2, 16, 20}, {3, 3, 154, 18}, "the class box"},
      {ui.ComboBox2, {30, 2, 16, 20}, {3, 3, 26, 18}, "the calibre box, 48 pixels wide"},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.why);
    EXPECT_EQ(b.arrow, ArrowOf(b.box));
    EXPECT_EQ(b.text, b.box->lineEdit()->geometry());
  }
}

TEST_F(HighDpi, FontsStayTheirPixelHeight) {
  TForm1& w = window();
  const Controls ui(w);
  EXPECT_EQ(13, QFontInfo(ui.Edit1->font()).pixelSize());
  EXPECT_EQ(19, QFontInfo(ui.Label1->font()).pixelSize());
  EXPECT_EQ(QSize(196, 317), w.size());
}

}  // namespace
}  // namespace zmr::testing
