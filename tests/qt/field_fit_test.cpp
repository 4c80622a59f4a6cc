// SPDX-License-Identifier: MIT
// Full-length values show whole: each field's longest text fits its text
// area with the caret at either end, by the font's metrics and in the
// pixels the field draws. DejaVu Sans Bold, the fonts' old fallback, fails
// both: "88888" is 45 pixels wide where a 48-pixel field has 42.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <vector>

#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

// QLineEdit keeps this many pixels between its text area and its text
// (QLineEditPrivate::horizontalMargin).
constexpr int kLineEditTextMargin = 2;

// The width a line edit has for text.
int TextAreaWidth(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return contents.marginsRemoved(edit.textMargins()).width() - 2 * kLineEditTextMargin;
}

struct FullText {
  const char* input;  // the designer name
  QString text;
  const char* why;
};

const std::vector<FullText>& FullTexts() {
  static const std::vector<FullText> texts = {
      {"Edit1", "88888", "Edit1, five of the widest digit"},
      {"Edit1", "12000", "Edit1, the third worked example"},
      {"Edit3", "8888,", "Edit3 full with its comma"},
      {"Edit4", "88888", "Edit4"},
      {"Edit5", "88888", "Edit5"},
      {"Edit2", "8888", "Edit2 holds four"},
      {"Edit6", "888", "Edit6, 31 pixels wide, holds three"},
      {"Edit7", "999", "Edit7, the third worked example"},
      {"ComboBox1", "Т Галлеон", "the widest class name"},
      {"ComboBox1", "Тип корабля", "the placeholder"},
      {"ComboBox2", "42", "a calibre beside the arrow"},
  };
  return texts;
}

using FullLengthValues = WindowTest;

TEST_F(FullLengthValues, FitTheTextAreaByTheFontsMetrics) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (const FullText& t : FullTexts()) {
    SCOPED_TRACE(t.why);
    const QLineEdit* edit = TextPart(w.findChild<QWidget*>(t.input));
    const int caret = 1;  // the caret right of the last character
    EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(t.text) + caret, TextAreaWidth(*edit))
        << QFontInfo(edit->font()).family().toStdString();
  }
}

// The first and last columns where the text area's pixels differ from the
// field's background, between the field's border rows.
std::pair<int, int> InkColumns(const QImage& image, const QColor& background) {
  int first = -1;
  int last = -1;
  for (int x = 1; x < image.width() - 1; ++x) {
    for (int y = 2; y < image.height() - 2; ++y) {
      const QColor c = image.pixelColor(x, y);
      const int distance = std::abs(c.red() - background.red()) +
                           std::abs(c.green() - background.green()) +
                           std::abs(c.blue() - background.blue());
      if (distance > 120) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(FullLengthValues, DrawEveryCharacterClearOfTheBorderWithTheCaretAtEitherEnd) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (const FullText& t : FullTexts()) {
    auto* edit = qobject_cast<QLineEdit*>(w.findChild<QWidget*>(t.input));
    if (edit == nullptr) continue;  // the boxes' frames are drawn by the box
    SCOPED_TRACE(t.why);
    ClickInto(edit);
    edit->setText(t.text);
    for (const bool atEnd : {true, false}) {
      SCOPED_TRACE(atEnd ? "caret at the end" : "caret at the start");
      edit->setCursorPosition(atEnd ? static_cast<int>(t.text.size()) : 0);
      const QImage image = edit->grab().toImage();
      const auto [first, last] = InkColumns(image, Background(edit));
      ASSERT_GE(first, 0) << "no text drawn";
      // A text that does not fit scrolls: its first or last character is cut
      // off right at the border, in the two columns inside it.
      EXPECT_GE(first, 3);
      EXPECT_LE(last, image.width() - 4);
    }
  }
}

TEST_F(FullLengthValues, CaptionsAndTheRatingFitTheirControls) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (QToolButton* button : {ui.SpeedButton1, ui.SpeedButton2}) {
    SCOPED_TRACE(button->text().toStdString());
    const QFontMetrics metrics(button->font());
    EXPECT_LE(metrics.horizontalAdvance(button->text()) + 2, button->width())
        << "clear of the edges";
    EXPECT_LE(metrics.height(), button->height());
  }
  const QFontMetrics rating(ui.Label1->font());
  EXPECT_LE(rating.horizontalAdvance("194.83"), ui.Label1->width());
  EXPECT_LE(rating.height(), ui.Label1->height()) << "19 pixels high, the label 24";
  EXPECT_LE(QFontMetrics(ui.Label2->font()).horizontalAdvance("/"), ui.Label2->width());
}

TEST_F(FullLengthValues, EveryControlUsesASansWithTheClassicNarrowMetrics) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui.Edit1, ui.Edit6, ui.ComboBox1, ui.ComboBox2, ui.SpeedButton1, ui.Label1, ui.Label2}) {
    SCOPED_TRACE(control->accessibleName().toStdString());
    const QFontInfo used(control->font());
    EXPECT_EQ(QString("Liberation Sans"), used.family()) << "installed by tools/install-deps";
    // A digit 0.556 em wide, the metric the layout was made for.
    const QFontMetricsF metrics(control->font());
    EXPECT_NEAR(0.556, metrics.horizontalAdvance('8') / control->font().pixelSize(), 0.01);
  }
}

}  // namespace
}  // namespace zmr::testing
