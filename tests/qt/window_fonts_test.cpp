// SPDX-License-Identifier: MIT
// The window's fonts cost at start-up no more than they must: each names
// the one family installed, and the slash, drawn without shaping, looks as
// it would shaped.
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

using WindowFonts = WindowTest;

// A font naming several families makes Qt ask fontconfig for a list of
// fallback fonts at every font it loads; at start-up that cost 5 % of the
// window's instructions.
TEST_F(WindowFonts, EachNamesTheOneFamilyInstalled) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (QWidget* control :
       std::initializer_list<QWidget*>{&w, ui.Edit1, ui.Edit6, ui.ComboBox1, ui.ComboBox2,
                                       ui.SpeedButton1, ui.Label1, ui.Label2}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ("Liberation Sans", control->font().families().join(", ").toStdString())
        << "installed by tools/install-deps";
  }
}

QImage Drawn(const QString& text, const QFont& font) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

// The slash's font skips HarfBuzz (and its copy of the font's tables); that
// must change no pixel of what the label shows.
TEST_F(WindowFonts, TheSlashLooksAsItWouldShaped) {
  const QLabel* slash = Controls(window()).Label2;
  QFont shaped = slash->font();
  shaped.setStyleStrategy(QFont::PreferDefault);
  ASSERT_NE(shaped.styleStrategy(), slash->font().styleStrategy()) << "the label's text is shaped";
  EXPECT_TRUE(Drawn(slash->text(), shaped) == Drawn(slash->text(), slash->font()))
      << "\"" << slash->text().toStdString() << "\" is drawn differently unshaped";
}

}  // namespace
}  // namespace zmr::testing
