// SPDX-License-Identifier: MIT
// The window on screens of several densities and under the user's own Qt
// settings: scaled as a whole, by a whole factor. The program runs once per
// screen and setting (CMakeLists.txt): at a screen's density alone it must
// give the form's whole factor for it, under a setting the factor
// ZMR_EXPECTED_SCALE says.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "form/input_table.h"
#include "form/whole_factor.h"
#include "form/window_layout.h"
#include "qt/desktop_message_windows.h"
#include "tests/qt/window_driver.h"
#include "tests/support/scaled_likeness.h"

QT_BEGIN_NAMESPACE
// For readable failures.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
QT_END_NAMESPACE

namespace zmr::testing {
namespace {

// Where the user's settings decide, the factor they give; otherwise the
// form's rule for the screen's density.
int ExpectedScale() {
  if (qEnvironmentVariableIsSet("ZMR_EXPECTED_SCALE"))
    return qEnvironmentVariableIntValue("ZMR_EXPECTED_SCALE");
  const int dpi = qEnvironmentVariableIntValue("ZMR_SCREEN_DPI");
  return dpi > 0 ? WholeFactor(dpi, 96) : 0;
}

// The most pixels of the 1x window that may differ from the larger window
// shrunk, where text is drawn anew: with the first worked example typed,
// about 90 at 2x and 120 at 3x; with the texts left at half their size,
// about 1,480.
constexpr int kMostDifferingPixels = 400;

// Where the window draws text: the fields' and boxes' text areas, the two
// labels and the buttons' captions.
QRegion TextAreas(zmr::qt::CalculatorWindow& w) {
  const Controls ui(w);
  QRegion text;
  for (QLineEdit* edit : w.findChildren<QLineEdit*>()) {
    // Inside a field's one-pixel frame.
    const QRect inner = QRect(edit->mapTo(&w, QPoint(0, 0)), edit->size()).adjusted(1, 1, -1, -1);
    text += inner;
  }
  for (QWidget* other :
       {static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.Label2),
        static_cast<QWidget*>(ui.SpeedButton1), static_cast<QWidget*>(ui.SpeedButton2)}) {
    text += other->geometry();
  }
  return text;
}

QRect ArrowOf(QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
}

// The window as a 96-dpi screen shows it, one image pixel to a window pixel.
QImage At1x(QWidget& window) {
  QImage image(window.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  window.render(&image);
  return image;
}

using WindowScale = WindowTest;

TEST_F(WindowScale, IsTheWholeFactorTheScreenAndTheUsersSettingsGive) {
  ASSERT_GT(ExpectedScale(), 0) << "neither ZMR_EXPECTED_SCALE nor ZMR_SCREEN_DPI is set";
  EXPECT_EQ(ExpectedScale(), window().devicePixelRatioF());
  EXPECT_EQ(ExpectedScale(), window().windowHandle()->devicePixelRatio());
}

TEST_F(WindowScale, LaidOutInWindowPixelsAsAt1x) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  EXPECT_EQ(QSize(kClientSize.width, kClientSize.height), w.size());
  EXPECT_EQ(QPoint(kWindowPlace.x, kWindowPlace.y), w.pos())
      << "the outer corner, in the desktop's logical pixels";
  const Rect& calibre = RowOf(Input::Calibre).rect;
  EXPECT_EQ(QRect(calibre.left, calibre.top, calibre.width, calibre.height),
            ui.ComboBox2->geometry());
  EXPECT_EQ(kInputFont.pixelHeight, QFontInfo(ui.Edit1->font()).pixelSize());
  EXPECT_EQ(RowOf(FixedControl::Rating).font.pixelHeight, QFontInfo(ui.Label1->font()).pixelSize());
  // The Windows style's arrow, 16 pixels wide at the box's right end inside
  // its 2-pixel frame, by the style's 96-dpi metric: by the font DPI it
  // would be 20 at 120 dpi, 12 at 144 and, with scaling off, 32 at 192,
  // where it covered the calibre.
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

TEST_F(WindowScale, DrawnNTimesLargerAndShrunkItIsThe1xWindow) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, ui.ComboBox1->findText("Фрегат"));  // the list open at N times too
  FillValues(w, kWorkedExamples[0]);
  ASSERT_EQ(QString("122.60"), ui.Label1->text());
  const QImage shown = w.grab().toImage();
  const int n = ExpectedScale();
  EXPECT_EQ(QSize(kClientSize.width * n, kClientSize.height * n), shown.size()) << "device pixels";
  const ScaledLikeness likeness = CompareScaled(At1x(w), shown, TextAreas(w));
  EXPECT_EQ(n, likeness.factor);
  EXPECT_LE(likeness.differing, kMostDifferingPixels) << "of " << likeness.pixels;
  EXPECT_EQ(0, likeness.differingOutsideText)
      << "the picture, fills, frames and arrows scale as pixels";
}

TEST_F(WindowScale, MessageAndErrorWindowsAndMenusGrowWithIt) {
  zmr::qt::DesktopMessageWindows windows(&window());
  // The desktop's font, 9 points where no desktop says otherwise: 12 window
  // pixels, not the 15 of 120 dpi or the 9 of 144 reported as 72.
  const int fontPixels = QFontInfo(QApplication::font()).pixelSize();
  EXPECT_EQ(12, fontPixels);
  const std::function<void(const QString&)> shows[] = {
      [&](const QString& text) { windows.ShowMessage(text); },
      [&](const QString& text) { windows.ShowError(text); },
  };
  for (const auto& show : shows) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      seen = true;
      EXPECT_EQ(ExpectedScale(), box->devicePixelRatioF());
      EXPECT_EQ(box->size() * ExpectedScale(), box->grab().size());
      auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(nullptr, text);
      EXPECT_EQ(fontPixels, QFontInfo(text->font()).pixelSize());
      QTest::keyClick(box, Qt::Key_Return);
    });
    show("Не вбран тип корабля");
    EXPECT_TRUE(seen);
  }
  const Controls ui(window());
  QWidget* texts[] = {ui.Edit1, ui.Label1};
  for (QWidget* text : texts) {
    SCOPED_TRACE(text->accessibleName().toStdString());
    const QPoint at(5, 5);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
    QApplication::sendEvent(text, &request);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, menu) << "its context menu";
    EXPECT_EQ(ExpectedScale(), menu->devicePixelRatioF());
    EXPECT_EQ(fontPixels, QFontInfo(menu->font()).pixelSize());
    menu->close();
  }
}

}  // namespace
}  // namespace zmr::testing
