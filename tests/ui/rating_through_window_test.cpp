// SPDX-License-Identifier: MIT
// The rating as the window runs it: what the user types and chooses, what
// the label, the message window and the error window show.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "ship_class_table.h"
#include "window_driver.h"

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

TEST_F(RatingThroughWindow, WorkedExamplesTypedAndChosen) {
  for (const WorkedExample& e : kWorkedExamples) {
    SCOPED_TRACE(e.why);
    const std::string shipClass(e.texts.shipClass);
    TForm1& w = window();
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);  // Clear
    ChooseWithMouse(w.ComboBox1, RowOf(shipClass.c_str()));
    EXPECT_EQ(FindShipClass(e.texts.shipClass)->coefficients, w.coefficients());
    FillValues(w, e, '.');  // a full stop typed for each decimal mark
    EXPECT_EQ(QString::fromUtf8(e.label.data(), static_cast<qsizetype>(e.label.size())),
              w.Label1->text());
  }
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_TRUE(record_.errors.isEmpty());
}

// A user whose numbers are written with a full stop (C.UTF-8, en_US.UTF-8,
// a Russian speaker on an English desktop) types decimals with either key.
class FullStopLocale : public WindowTest {
 protected:
  FullStopLocale() { separator_ = "."; }
};

TEST_F(FullStopLocale, TypedDecimalsRateWithEitherKey) {
  struct Example {
    const char* shipClass;
    QString edits[7];
    int calibreRow;
    QString label;
    QString speed;  // what Edit3 shows
    const char* why;
  } const examples[] = {
      {"Фрегат", {"3000", "2000", "14.5", "35.2", "0.45", "150", "450"}, 2, "122.60", "14.5",
       "typed with the full stop key"},
      {"Баркас", {"800", "300", "13,2", "50,5", "0,6", "40", "60"}, 0, "40.27", "13.2",
       "typed with the comma key, which types the full stop here"},
      {"Мановар", {"12000", "5000", "11.7", "22,1", "0.3", "800", "999"}, 4, "194.83", "11.7",
       "both keys in one go"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.why);
    TForm1& w = window();
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);  // Clear
    ChooseWithMouse(w.ComboBox1, RowOf(e.shipClass));
    FillValues(w, e.edits, e.calibreRow);
    EXPECT_EQ(e.speed, w.Edit3->text());
    EXPECT_EQ(e.label, w.Label1->text());
  }
  EXPECT_TRUE(record_.errors.isEmpty()) << record_.errors.join("; ").toStdString();
}

TEST_F(FullStopLocale, OneMarkPerFieldAndAPastedCommaStaysAComma) {
  TForm1& w = window();
  ClickInto(w.Edit4);
  TypeKeys("1.2,3.");
  EXPECT_EQ(QString("1.23"), w.Edit4->text()) << "the second mark, by either key, is dropped";
  QGuiApplication::clipboard()->setText("1,5");
  ClickInto(w.Edit5);
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(QString("1,5"), w.Edit5->text()) << "a paste is not filtered";
  PressKey(Qt::Key_Home);
  TypeKeys(",");
  EXPECT_EQ(QString(".1,5"), w.Edit5->text()) << "a comma is no full stop: one mark may still be typed";
}

TEST(LocaleChange, TheSeparatorIsReadAgainOncePerAnnouncement) {
  std::string separator = ",";
  int reads = 0;
  RecordedMessages record;
  TForm1 window(std::make_unique<RecordingMessageWindows>(record), [&] {
    ++reads;
    return separator;
  });
  EXPECT_EQ(1, reads) << "read at start";
  separator = ".";
  QEvent announcement(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &announcement);
  EXPECT_EQ(".", window.decimalSeparator());
  EXPECT_EQ(2, reads) << "the application passes the announcement on to the window";
}

TEST_F(RatingThroughWindow, FirstExampleShowsItsDecimalsAsTyped) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, RowOf("Фрегат"));
  FillValues(w, kWorkedExamples[0]);
  EXPECT_EQ(QString("14,5"), w.Edit3->text());
  EXPECT_EQ(QString("0,45"), w.Edit5->text());
  EXPECT_EQ(QString("24"), w.ComboBox2->currentText());
  EXPECT_EQ(QString("122.60"), w.Label1->text());
}

TEST_F(RatingThroughWindow, NoClassChosenShowsTheMessageOnEveryChange) {
  TForm1& w = window();
  FillValues(w, {"3000", "2000", "14", "35", "0", "150", "450"}, 2);
  // Choosing "24" by Down from no item passes "12" and "16": three changes,
  // each with every value filled.
  EXPECT_EQ((QStringList{"Не вбран тип корабля", "Не вбран тип корабля", "Не вбран тип корабля"}),
            record_.messages);
  EXPECT_EQ(QString(), w.Label1->text());
  ClickInto(w.Edit1);
  PressKey(Qt::Key_End);
  TypeKeys("a");  // filtered out: no change, no message
  EXPECT_EQ(3, record_.messages.size());
  PressKey(Qt::Key_Backspace);
  EXPECT_EQ(4, record_.messages.size()) << "every further change shows it again";
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(RatingThroughWindow, ThePlaceholderComesBeforeAnyConversion) {
  TForm1& w = window();
  QGuiApplication::clipboard()->setText("abc");
  FillValues(w, {"1", "1", "1", "1", "1", "1", "1"}, 0);
  record_.messages.clear();
  ClickInto(w.Edit1);
  PressKey(Qt::Key_A, Qt::NoModifier);  // nothing
  w.Edit1->selectAll();
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(QString("abc"), w.Edit1->text());
  EXPECT_EQ(QStringList{"Не вбран тип корабля"}, record_.messages);
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(RatingThroughWindow, ErrorIsShownAndTheLabelKeepsTheLastRating) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, RowOf("Фрегат"));
  FillValues(w, kWorkedExamples[0]);
  ASSERT_EQ(QString("122.60"), w.Label1->text());

  QGuiApplication::clipboard()->setText("7 x");
  ClickInto(w.Edit7);
  w.Edit7->selectAll();
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(QString("7 x"), w.Edit7->text()) << "a paste is not filtered";
  EXPECT_EQ(QStringList{"'7 x' is not a valid floating point value"}, record_.errors);
  EXPECT_EQ(QString("122.60"), w.Label1->text());

  // The program goes on: the next change rates again.
  w.Edit7->selectAll();
  TypeKeys("9");
  EXPECT_EQ(QString("9"), w.Edit7->text());
  EXPECT_EQ(1, record_.errors.size());
  EXPECT_NE(QString("122.60"), w.Label1->text());
}

TEST_F(RatingThroughWindow, FirstFailingTextIsTheCalibreBeforeTheFields) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, RowOf("Бриг"));
  FillValues(w, {"1", "1", "1", "1", "1", "1", "1"}, 0);
  QGuiApplication::clipboard()->setText("y");
  ClickInto(w.Edit1);
  w.Edit1->selectAll();
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(QStringList{"'y' is not a valid floating point value"}, record_.errors);
  QGuiApplication::clipboard()->setText("x");
  ClickInto(w.ComboBox2);
  w.ComboBox2->lineEdit()->selectAll();
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(2, record_.errors.size());
  EXPECT_EQ(QString("'x' is not a valid floating point value"), record_.errors[1]);
  EXPECT_EQ(QString("x"), w.ComboBox2->currentText());
}

TEST_F(RatingThroughWindow, ZeroDivisorBeforeAnyClassIsAnErrorNotACrash) {
  TForm1& w = window();
  // A class text that names no class, reached by editing the box: the
  // coefficients stay zero.
  ClickInto(w.ComboBox1);
  w.ComboBox1->lineEdit()->setCursorPosition(0);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(QString("ип корабля"), w.ComboBox1->currentText());
  FillValues(w, {"0", "0", "0", "0", "0", "187", "0"}, 4);  // "42": S about 345
  // On the way to "42" the calibres 12 to 32 find zero calibre factors:
  // the sum is exactly zero.
  ASSERT_EQ(5, record_.errors.size());
  EXPECT_EQ(QString("Invalid floating point operation"), record_.errors.front());
  EXPECT_EQ(QString("Floating point division by zero"), record_.errors.back());
  EXPECT_EQ(QString(), w.Label1->text());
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
  TForm1& w = window();
  struct Action {
    std::function<void()> act;
    int runs;
    const char* why;
  } const actions[] = {
      {[&] { PressKey(Qt::Key_Down); }, 1, "Down chooses the next calibre"},
      {[&] { PressKey(Qt::Key_Up); }, 1, "Up the previous one"},
      {[&] { TurnWheel(w.ComboBox2, 1); }, 1, "the mouse wheel"},
      {[&] { ChooseWithMouse(w.ComboBox2, 0); }, 1, "a mouse choice"},
      {[&] { ChooseWithMouse(w.ComboBox2, 0); }, 0, "the same item again changes no text"},
      {[&] { w.ComboBox2->lineEdit()->end(false); PressKey(Qt::Key_Backspace); }, 0,
       "Backspace is a typed character, which a box drops"},
      {[&] { w.ComboBox2->lineEdit()->home(false); PressKey(Qt::Key_Delete); }, 1,
       "Delete edits the text"},
      {[&] { QGuiApplication::clipboard()->setText("3"); PressKey(Qt::Key_Insert, Qt::ShiftModifier); }, 1,
       "a paste edits it"},
  };
  ClickInto(w.ComboBox2);
  for (const Action& a : actions) {
    SCOPED_TRACE(a.why);
    record_.messages.clear();
    a.act();
    EXPECT_EQ(a.runs, ratingRuns());
  }
}

TEST_F(BoxChangeEvents, QtsOwnMatchingOnEnterAndOnLeavingRaisesNothing) {
  TForm1& w = window();
  ClickInto(w.ComboBox2);
  w.ComboBox2->lineEdit()->home(false);
  PressKey(Qt::Key_Delete);
  PressKey(Qt::Key_Delete);  // "24" emptied by hand
  QGuiApplication::clipboard()->setText("12");
  PressKey(Qt::Key_Insert, Qt::ShiftModifier);  // an item's text, the item not chosen
  ASSERT_EQ(QString("12"), w.ComboBox2->currentText());
  ASSERT_EQ(2, w.ComboBox2->currentIndex());
  record_.messages.clear();
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_Escape);
  PressKey(Qt::Key_Tab);  // leaving the box: Qt selects the matching item
  EXPECT_EQ(w.ComboBox1, QApplication::focusWidget());
  EXPECT_EQ(0, w.ComboBox2->currentIndex());
  EXPECT_EQ(0, ratingRuns());
  EXPECT_EQ(5, w.ComboBox2->count()) << "nothing inserted into the list";
}

// A text the program sets in a box raises no change event of the box. Clear
// is the only place that sets one, and it empties Edit1 first, so a change
// event would run a rating that stops at once and a lookup of the
// placeholder that finds nothing: the user could not tell. What the window
// binds to is the box's editTextChanged, so that is what is watched.
TEST_F(BoxChangeEvents, ClearRaisesNoChangeEventOfEitherBox) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, 4);
  const ClassCoefficients chosen = w.coefficients();
  record_.messages.clear();
  QSignalSpy classChanges(w.ComboBox1, &QComboBox::editTextChanged);
  QSignalSpy calibreChanges(w.ComboBox2, &QComboBox::editTextChanged);
  QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);  // Clear sets both boxes' texts
  ASSERT_EQ(QString("Тип корабля"), w.ComboBox1->currentText());
  ASSERT_EQ(QString(), w.ComboBox2->currentText());
  EXPECT_EQ(0, classChanges.count()) << "the placeholder put back";
  EXPECT_EQ(0, calibreChanges.count()) << "the calibre emptied";
  EXPECT_EQ(0, ratingRuns());
  EXPECT_EQ(chosen, w.coefficients()) << "no lookup of the placeholder either";
}

}  // namespace
}  // namespace zmr::testing
