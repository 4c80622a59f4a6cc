// SPDX-License-Identifier: MIT
// Which input is white, and what Clear leaves behind.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "desktop_colours.h"
#include "picture_box.h"
#include "ship_class_table.h"
#include "window_driver.h"

namespace zmr::testing {
namespace {

// The order in this list carries no meaning and differs from the Tab order. The list only lets
// ExpectOnlyWhite look at each input in turn.
std::vector<QWidget*> Inputs(TForm1& w) {
  return {w.ComboBox1, w.ComboBox2, w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7};
}

// Only `white` is white, the other eight grey.
void ExpectOnlyWhite(TForm1& w, QWidget* white) {
  // The grey is asked for again on each pass, so the check still holds after the palette has
  // changed. The expectation does not abort the loop, so one call reports each input with the
  // wrong colour, by its accessible name.
  for (QWidget* input : Inputs(w)) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(input == white ? kWhite : GrayTextColour(), Background(input));
  }
}

using FocusHighlighting = WindowTest;

TEST_F(FocusHighlighting, TabWalksTheScreenOrderAndWraps) {
  TForm1& w = window();
  // The order is a ring: the first Tab must land on Edit1, so the walk starts from ComboBox1, and
  // the ninth Tab comes back to it. Edit2 follows Edit5, so the numbers in the names say nothing
  // about the order.
  QWidget* const order[] = {w.Edit1, w.Edit3, w.Edit4, w.Edit5, w.Edit2,
                            w.Edit6, w.Edit7, w.ComboBox2, w.ComboBox1};
  for (QWidget* next : order) {
    SCOPED_TRACE(next->accessibleName().toStdString());
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(next, QApplication::focusWidget());
    ExpectOnlyWhite(w, next);
  }
  // The focus is in ComboBox1 after the loop, so one step back is ComboBox2, the last but one in
  // the list. Qt reports Shift+Tab as a key of its own, Key_Backtab.
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(w.ComboBox2, QApplication::focusWidget()) << "Shift+Tab from the class box";
  ExpectOnlyWhite(w, w.ComboBox2);
}

TEST_F(FocusHighlighting, TabSelectsTheTextAClickPlacesTheCaret) {
  TForm1& w = window();
  // The text is set while the focus is still elsewhere, so that the Tab enters a field with
  // something to select.
  w.Edit1->setText("123");
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QString("123"), w.Edit1->selectedText());
  TypeKeys("4");
  EXPECT_EQ(QString("4"), w.Edit1->text()) << "the first key replaces the text";
  w.Edit3->setText("1,5");
  // The field holds "1,5" before the click, so the missing selection comes from the way it is
  // entered, not from an empty text.
  ClickInto(w.Edit3);
  ExpectOnlyWhite(w, w.Edit3);
  EXPECT_FALSE(w.Edit3->hasSelectedText());
}

TEST_F(FocusHighlighting, RightClickWhitensTheFieldBeforeItsMenuOpens) {
  TForm1& w = window();
  // Only a press, not a whole click: the colour has to be right while the button is still down.
  // The release follows below and is checked separately.
  QTest::mousePress(w.Edit6, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  // On X11 the press also asks for the context menu.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), w.Edit6->mapToGlobal(QPoint(5, 5)));
  // sendEvent returns after the field has handled the request, so the popup can be looked up at
  // once.
  QApplication::sendEvent(w.Edit6, &request);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(nullptr, menu) << "the field's context menu";
  EXPECT_EQ(w.Edit6, QApplication::focusWidget());
  ExpectOnlyWhite(w, w.Edit6);
  // The menu is closed before the button is released, and the checks after it show that neither
  // step moves the focus or the white.
  menu->close();
  QTest::mouseRelease(w.Edit6, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(w.Edit6, QApplication::focusWidget());
  ExpectOnlyWhite(w, w.Edit6);
}

TEST_F(FocusHighlighting, ClicksOnThePictureLabelsAndButtonsKeepTheFocus) {
  TForm1& w = window();
  ClickInto(w.Edit4);
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (QWidget* target : {static_cast<QWidget*>(w.Image1), static_cast<QWidget*>(w.Label1),
                          static_cast<QWidget*>(w.Label2)}) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(w.Edit4, QApplication::focusWidget());
  }
  ExpectOnlyWhite(w, w.Edit4);
}

TEST_F(FocusHighlighting, LeavingForAnotherWindowAndComingBackEntersNothing) {
  TForm1& w = window();
  w.Edit2->setText("1234");
  ClickInto(w.Edit2);
  // Position 2 in "1234" is neither end of the text, so a caret that was placed anew or a fresh
  // selection would show up below.
  w.Edit2->setCursorPosition(2);
  QWidget other;
  other.show();
  other.activateWindow();
  // Activation goes through the window system and takes effect later. Without the wait, the
  // colours could be checked while the first window is still the active one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ExpectOnlyWhite(w, w.Edit2);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(w.Edit2, QApplication::focusWidget());
  ExpectOnlyWhite(w, w.Edit2);
  EXPECT_FALSE(w.Edit2->hasSelectedText()) << "no new entry, so nothing selected";
  EXPECT_EQ(2, w.Edit2->cursorPosition());
}

TEST_F(FocusHighlighting, TheGreyFollowsTheDesktopsColourScheme) {
  TForm1& w = window();
  ClickInto(w.Edit5);
  // The palette belongs to the whole application, so it has to be put back, or the tests that run
  // later in the same process would see the changed scheme.
  const QPalette original = QApplication::palette();
  QPalette scheme = original;
  scheme.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 100, 110));
  scheme.setColor(QPalette::Highlight, QColor(10, 20, 30));
  QApplication::setPalette(scheme);
  ExpectOnlyWhite(w, w.Edit5);
  // A literal colour is needed here. ExpectOnlyWhite compares with GrayTextColour(), so it would
  // also pass if that function and the fields had both kept the old grey.
  EXPECT_EQ(QColor(90, 100, 110), Background(w.Edit1));
  QApplication::setPalette(original);
  EXPECT_EQ(QColor(128, 128, 128), Background(w.Edit1));
}

// Clears by a mouse click on the button instead of calling a handler, so whether the button takes
// the focus is part of each test. ClearCountingChanges does the clearing itself, so a test calls
// either it or Clear, then ExpectCleared for the state left behind.
class ClearButton : public WindowTest {
 protected:
  void Clear() { QTest::mouseClick(window().SpeedButton1, Qt::LeftButton); }

  // Counts the fields' change events during Clear.
  int ClearCountingChanges() {
    // A QSignalSpy cannot be copied, so the vector holds pointers. The spies are connected just
    // before Clear and see none of the filling. textChanged is sent only when a text really
    // changes: an empty field adds 0, a filled one 1.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    TForm1& w = window();
    for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) {
      spies.push_back(std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));
    }
    Clear();
    int changes = 0;
    for (const auto& spy : spies) changes += static_cast<int>(spy->count());
    return changes;
  }

  // The state is the same whichever input had the focus before. The coefficients are not part of
  // it, because Clear leaves them alone.
  void ExpectCleared() {
    TForm1& w = window();
    for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) {
      EXPECT_EQ(QString(), edit->text());
    }
    EXPECT_EQ(QString(), w.Label1->text());
    EXPECT_EQ(QString("Тип корабля"), w.ComboBox1->currentText());
    EXPECT_EQ(QString(), w.ComboBox2->currentText());
    EXPECT_EQ(w.ComboBox1, QApplication::focusWidget());
    ExpectOnlyWhite(w, w.ComboBox1);
  }
};

TEST_F(ClearButton, AllEmptyOnlyMovesTheFocus) {
  // The focus starts away from ComboBox1, so ExpectCleared can tell that Clear moved it.
  ClickInto(window().Edit1);
  EXPECT_EQ(0, ClearCountingChanges());
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(ClearButton, WithTheFocusInAFieldTheFieldStaysWhiteUntilTheLastStep) {
  TForm1& w = window();
  FillValues(w, {"1", "2", "3", "4", "5", "6", "7"}, 1);
  ClickInto(w.Edit3);
  // Shows that the lambda below really ran. Without the flag, a change event that never came would
  // skip its checks and the test would still pass.
  bool checked = false;
  // Edit1 is emptied first; its change event runs inside Clear.
  QObject::connect(w.Edit1, &QLineEdit::textChanged, &w, [&] {
    checked = true;
    EXPECT_EQ(w.Edit3, QApplication::focusWidget()) << "the button took no focus";
    EXPECT_EQ(kWhite, Background(w.Edit3));
  });
  // Filling the values with no class chosen has already shown the message, so the record is
  // emptied to let the last check speak for Clear alone.
  record_.messages.clear();
  EXPECT_EQ(7, ClearCountingChanges()) << "each field that held text";
  EXPECT_TRUE(checked);
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty()) << "every run stopped at the empty Edit1";
}

TEST_F(ClearButton, WithTheFocusInTheClassBoxNothingIsEntered) {
  TForm1& w = window();
  ClickInto(w.ComboBox1);
  // The caret is set without a selection, and the focus is already where Clear leaves it. A
  // selection found afterwards could come only from Clear.
  w.ComboBox1->lineEdit()->setCursorPosition(3);
  Clear();
  ExpectCleared();
  EXPECT_FALSE(w.ComboBox1->lineEdit()->hasSelectedText())
      << "entering would have selected the placeholder";
}

TEST_F(ClearButton, AfterAResultTheLabelEmptiesQuietly) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, 4);
  FillValues(w, kWorkedExamples[0]);
  // Has to hold before going on: with an empty label here, the check that Clear empties it would
  // prove nothing.
  ASSERT_EQ(QString("122.60"), w.Label1->text());
  Clear();
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_EQ(FindShipClass("Фрегат")->coefficients, w.coefficients()) << "Clear keeps the coefficients";

  // Filled again without a class: the message.
  FillValues(w, {"3000", "2000", "14,5", "35,2", "0,45", "150", "450"}, 0);  // calibre 12
  // One message only: the calibre is filled last, and row 0 is a single step from no item. The
  // placeholder stops the rating even though the coefficients of "Фрегат" are still stored.
  EXPECT_EQ(QStringList{"Не вбран тип корабля"}, record_.messages);
  EXPECT_EQ(QString(), w.Label1->text());
}

TEST_F(ClearButton, AnEditedClassTextRatesWithTheClassChosenBeforeClear) {
  TForm1& w = window();
  ChooseWithMouse(w.ComboBox1, 4);  // Фрегат
  Clear();
  // From the end of "Тип корабля", two steps left put the caret before "л", and Delete removes
  // that letter. The new text is neither the placeholder nor a class, so the rating runs with the
  // stored coefficients.
  w.ComboBox1->lineEdit()->end(false);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_Delete);  // "Тип корабя": no class, not the placeholder
  ASSERT_EQ(QString("Тип корабя"), w.ComboBox1->currentText());
  FillValues(w, kWorkedExamples[0]);
  EXPECT_EQ(QString("122.60"), w.Label1->text());
  EXPECT_TRUE(record_.messages.isEmpty());
}

}  // namespace
}  // namespace zmr::testing
