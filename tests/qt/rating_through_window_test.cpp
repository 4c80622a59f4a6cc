// SPDX-License-Identifier: MIT
// The rating through Qt's own events (the rules themselves are the form's,
// tests/form): keys typed through the keystroke filter reach the label, a
// paste reaches the error window, a locale announcement reaches the form,
// and which of the boxes' signals are changes.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "model/ship_class_table.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

using RatingThroughWindow = WindowTest;

int RowOf(const char* className) {
  const auto& table = ShipClassTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == className) return static_cast<int>(i);
  }
  return -1;
}

// A user whose numbers are written with a full stop (C.UTF-8, en_US.UTF-8,
// a Russian speaker on an English desktop) types decimals with either key.
class FullStopLocale : public WindowTest {
 protected:
  FullStopLocale() { separator_ = "."; }
};

TEST_F(FullStopLocale, OneMarkPerFieldAndAPastedCommaStaysAComma) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit4);
  TypeKeys("1.2,3.");
  EXPECT_EQ(QString("1.23"), ui.Edit4->text()) << "the second mark, by either key, is dropped";
  QGuiApplication::clipboard()->setText("1,5");
  ClickInto(ui.Edit5);
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(QString("1,5"), ui.Edit5->text()) << "a paste is not filtered";
  PressKey(Qt::Key_Home);
  TypeKeys(",");
  EXPECT_EQ(QString(".1,5"), ui.Edit5->text())
      << "a comma is no full stop: one mark may still be typed";
}

TEST(LocaleChange, TheSeparatorIsReadAgainOncePerAnnouncement) {
  std::string separator = ",";
  int reads = 0;
  RecordedMessages record;
  zmr::qt::CalculatorWindow window(std::make_unique<RecordingMessageWindows>(record), [&] {
    ++reads;
    return separator;
  });
  EXPECT_EQ(1, reads) << "read at start";
  separator = ".";
  QEvent announcement(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &announcement);
  EXPECT_EQ(".", window.form().decimalSeparator());
  EXPECT_EQ(2, reads) << "the application passes the announcement on to the window";
}

TEST_F(RatingThroughWindow, FirstExampleShowsItsDecimalsAsTyped) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // The comma key reaches the field as it is; the full stop key is replaced
  // and arrives as a key press of its own.
  for (const QChar decimalKey : {QChar(','), QChar('.')}) {
    SCOPED_TRACE(decimalKey.toLatin1());
    QTest::mouseClick(ui.SpeedButton1, Qt::LeftButton);  // Clear
    ChooseWithMouse(ui.ComboBox1, RowOf("Фрегат"));
    FillValues(w, kWorkedExamples[0], decimalKey);
    EXPECT_EQ(QString("14,5"), ui.Edit3->text());
    EXPECT_EQ(QString("0,45"), ui.Edit5->text());
    EXPECT_EQ(QString("24"), ui.ComboBox2->currentText());
    EXPECT_EQ(QString("122.60"), ui.Label1->text());
  }
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(RatingThroughWindow, ErrorIsShownAndTheLabelKeepsTheLastRating) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, RowOf("Фрегат"));
  FillValues(w, kWorkedExamples[0]);
  ASSERT_EQ(QString("122.60"), ui.Label1->text());

  QGuiApplication::clipboard()->setText("7 x");
  ClickInto(ui.Edit7);
  ui.Edit7->selectAll();
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(QString("7 x"), ui.Edit7->text()) << "a paste is not filtered";
  EXPECT_EQ(QStringList{"'7 x' is not a valid floating point value."}, record_.errors);
  EXPECT_EQ(QString("122.60"), ui.Label1->text());

  // The program goes on: the next change rates again.
  ui.Edit7->selectAll();
  TypeKeys("9");
  EXPECT_EQ(QString("9"), ui.Edit7->text());
  EXPECT_EQ(1, record_.errors.size());
  EXPECT_NE(QString("122.60"), ui.Label1->text());
}

// The boxes' change events run for the user's choices and edits only.
// Probe: with every value filled and no class chosen, each run of the
// rating shows the message once.
class BoxChangeEvents : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FillValues(window(), {"1", "1", "1", "1", "1", "1", "1"}, 2);
    record_.messages.clear();
  }
  int ratingRuns() const { return static_cast<int>(record_.messages.size()); }
};

TEST_F(BoxChangeEvents, UserChoicesAndEditsRaiseIt) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  struct Action {
    std::function<void()> act;
    int runs;
    const char* why;
  } const actions[] = {
      {[&] { PressKey(Qt::Key_Down); }, 1, "Down chooses the next calibre"},
      {[&] { PressKey(Qt::Key_Up); }, 1, "Up the previous one"},
      {[&] { TurnWheel(ui.ComboBox2, 1); }, 1, "the mouse wheel"},
      {[&] { ChooseWithMouse(ui.ComboBox2, 0); }, 1, "a mouse choice"},
      {[&] { ChooseWithMouse(ui.ComboBox2, 0); }, 0, "the same item again changes no text"},
      {[&] {
         ui.ComboBox2->lineEdit()->end(false);
         PressKey(Qt::Key_Backspace);
       },
       0, "Backspace is a typed character, which a box drops"},
      {[&] {
         ui.ComboBox2->lineEdit()->home(false);
         PressKey(Qt::Key_Delete);
       },
       1, "Delete edits the text"},
      {[&] {
         QGuiApplication::clipboard()->setText("3");
         PressKey(Qt::Key_Insert, Qt::ShiftModifier);
       },
       1, "a paste edits it"},
  };
  ClickInto(ui.ComboBox2);
  for (const Action& a : actions) {
    SCOPED_TRACE(a.why);
    record_.messages.clear();
    a.act();
    EXPECT_EQ(a.runs, ratingRuns());
  }
}

TEST_F(BoxChangeEvents, QtsOwnMatchingOnEnterAndOnLeavingRaisesNothing) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.ComboBox2);
  ui.ComboBox2->lineEdit()->home(false);
  PressKey(Qt::Key_Delete);
  PressKey(Qt::Key_Delete);  // "24" emptied by hand
  QGuiApplication::clipboard()->setText("12");
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);  // an item's text, the item not chosen
  ASSERT_EQ(QString("12"), ui.ComboBox2->currentText());
  ASSERT_EQ(2, ui.ComboBox2->currentIndex());
  record_.messages.clear();
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_Escape);
  PressKey(Qt::Key_Tab);  // leaving the box: Qt selects the matching item
  EXPECT_EQ(ui.ComboBox1, QApplication::focusWidget());
  EXPECT_EQ(0, ui.ComboBox2->currentIndex());
  EXPECT_EQ(0, ratingRuns());
  EXPECT_EQ(5, ui.ComboBox2->count()) << "nothing inserted into the list";
}

// A text the program sets in a box raises no change event of the box. Clear
// is the only place that sets one, and it empties the hull first, so a
// change event would run a rating that stops at once and a lookup of the
// placeholder that finds nothing: the user could not tell. What the window
// binds to is the box's editTextChanged, so that is what is watched.
TEST_F(BoxChangeEvents, ClearRaisesNoChangeEventOfEitherBox) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, 4);
  const ClassCoefficients chosen = w.form().coefficients();
  record_.messages.clear();
  QSignalSpy classChanges(ui.ComboBox1, &QComboBox::editTextChanged);
  QSignalSpy calibreChanges(ui.ComboBox2, &QComboBox::editTextChanged);
  QTest::mouseClick(ui.SpeedButton1, Qt::LeftButton);  // Clear sets both boxes' texts
  ASSERT_EQ(QString("Тип корабля"), ui.ComboBox1->currentText());
  ASSERT_EQ(QString(), ui.ComboBox2->currentText());
  EXPECT_EQ(0, classChanges.count()) << "the placeholder put back";
  EXPECT_EQ(0, calibreChanges.count()) << "the calibre emptied";
  EXPECT_EQ(0, ratingRuns());
  EXPECT_EQ(chosen, w.form().coefficients()) << "no lookup of the placeholder either";
}

}  // namespace
}  // namespace zmr::testing
