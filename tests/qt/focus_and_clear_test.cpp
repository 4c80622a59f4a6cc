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

#include "model/ship_class_table.h"
#include "qt/desktop_colours.h"
#include "qt/picture_box.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

// Drives the window with key, mouse and context-menu events and checks two things: the background
// of the nine inputs, and the state the widgets are in after Clear. The helper below collects the
// inputs, and ExpectOnlyWhite compares each background with white or the desktop's grey, so a
// focus test names the one input it expects and the other eight are checked with it. The
// ClearButton fixture adds the click, a count of change signals and the full cleared state.
std::vector<QWidget*> Inputs(zmr::qt::CalculatorWindow& w) {
  const Controls ui(w);
  return {ui.ComboBox1, ui.ComboBox2, ui.Edit1, ui.Edit2, ui.Edit3,
          ui.Edit4,     ui.Edit5,     ui.Edit6, ui.Edit7};
}

// Only `white` is white, the other eight grey.
void ExpectOnlyWhite(zmr::qt::CalculatorWindow& w, QWidget* white) {
  // A widget that is not one of the nine, such as the line edit inside a box, matches nothing here
  // and would demand that all nine be grey.
  for (QWidget* input : Inputs(w)) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(input == white ? zmr::qt::QColorOf(kWhite) : zmr::qt::GreyTextColour(),
              Background(input));
  }
}

using FocusHighlighting = WindowTest;

TEST_F(FocusHighlighting, TabWalksTheScreenOrderAndWraps) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // Not in the order of the numbers: Edit2 comes after Edit5. The first Tab must land on Edit1 and
  // the ninth on ComboBox1.
  QWidget* const order[] = {ui.Edit1, ui.Edit3, ui.Edit4,     ui.Edit5,    ui.Edit2,
                            ui.Edit6, ui.Edit7, ui.ComboBox2, ui.ComboBox1};
  for (QWidget* next : order) {
    SCOPED_TRACE(next->accessibleName().toStdString());
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(next, QApplication::focusWidget());
    ExpectOnlyWhite(w, next);
  }
  // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still held. From ComboBox1, the
  // last entry, it must go back to ComboBox2, the one before.
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(ui.ComboBox2, QApplication::focusWidget()) << "Shift+Tab from the class box";
  ExpectOnlyWhite(w, ui.ComboBox2);
}

TEST_F(FocusHighlighting, TabSelectsTheTextAClickPlacesTheCaret) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // The text is there before the field is entered, so Tab has something to select; the typed 4
  // then replaces 123 and does not give 1234.
  ui.Edit1->setText("123");
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QString("123"), ui.Edit1->selectedText());
  TypeKeys("4");
  EXPECT_EQ(QString("4"), ui.Edit1->text()) << "the first key replaces the text";
  ui.Edit3->setText("1,5");
  ClickInto(ui.Edit3);
  ExpectOnlyWhite(w, ui.Edit3);
  EXPECT_FALSE(ui.Edit3->hasSelectedText());
}

TEST_F(FocusHighlighting, RightClickWhitensTheFieldBeforeItsMenuOpens) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // Only the press is sent here. The release follows once the menu is closed, so the colour and
  // the focus are checked while the button is still down.
  QTest::mousePress(ui.Edit6, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  // On X11 the press also asks for the context menu.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                            ui.Edit6->mapToGlobal(QPoint(5, 5)));
  // sendEvent returns after the field has handled the request, so the popup can be looked up on
  // the next line.
  QApplication::sendEvent(ui.Edit6, &request);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(nullptr, menu) << "the field's context menu";
  EXPECT_EQ(ui.Edit6, QApplication::focusWidget());
  ExpectOnlyWhite(w, ui.Edit6);
  menu->close();
  // Neither closing the menu nor the late release may move the focus or the colour, so both are
  // checked a second time.
  QTest::mouseRelease(ui.Edit6, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(ui.Edit6, QApplication::focusWidget());
  ExpectOnlyWhite(w, ui.Edit6);
}

// A mouse entry keeps the caret. A left click places the caret over any
// selection the entry made; a right click does not, so only it shows the
// fault.
TEST_F(FocusHighlighting, ARightClickIntoAFilledFieldSelectsNothing) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (QLineEdit* field : {ui.Edit6, TextPart(ui.ComboBox2)}) {
    SCOPED_TRACE(field->parentWidget() == &w ? "a field" : "a box");
    field->setText("24");
    // In a box the text part is a child widget, but the colour to check is the box's. The second
    // pass therefore expects ComboBox2 to be white, not the line edit that was clicked.
    QWidget* input = field->parentWidget() == &w ? static_cast<QWidget*>(field) : ui.ComboBox2;
    QTest::mousePress(field, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(nullptr, menu) << "the context menu";
    ExpectOnlyWhite(w, input);
    EXPECT_EQ(QString(), field->selectedText());
    // Undo, Cut, Copy, Paste, Delete, Select All.
    const std::vector<bool> enabled = Show(menu).enabled;
    // Guards the index below. Qt enables Copy only while text is selected, so a disabled entry 2
    // confirms the empty selectedText.
    ASSERT_EQ(6u, enabled.size());
    EXPECT_FALSE(enabled[2]) << "Copy offered: the click selected the text";
    menu->close();
    QTest::mouseRelease(field, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ClickInto(ui.Edit1);  // away again
  }
}

TEST_F(FocusHighlighting, ClicksOnThePictureLabelsAndButtonsKeepTheFocus) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit4);
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (QWidget* target : {static_cast<QWidget*>(ui.Image1), static_cast<QWidget*>(ui.Label1),
                          static_cast<QWidget*>(ui.Label2)}) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(ui.Edit4, QApplication::focusWidget());
  }
  ExpectOnlyWhite(w, ui.Edit4);
}

TEST_F(FocusHighlighting, LeavingForAnotherWindowAndComingBackEntersNothing) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ui.Edit2->setText("1234");
  ClickInto(ui.Edit2);
  // Position 2 of 1234 is neither end. Selecting the whole text would move the caret to 4, so a
  // new entry shows in the caret as well as in the selection.
  ui.Edit2->setCursorPosition(2);
  QWidget other;
  other.show();
  other.activateWindow();
  // Activation is up to the window system and takes time. Edit2 must stay white while the other
  // window is the active one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ExpectOnlyWhite(w, ui.Edit2);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(ui.Edit2, QApplication::focusWidget());
  ExpectOnlyWhite(w, ui.Edit2);
  EXPECT_FALSE(ui.Edit2->hasSelectedText()) << "no new entry, so nothing selected";
  EXPECT_EQ(2, ui.Edit2->cursorPosition());
}

TEST_F(FocusHighlighting, TheGreyFollowsTheDesktopsColourScheme) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit5);
  // The palette belongs to the whole application, so it is put back before the test ends.
  const QPalette original = QApplication::palette();
  QPalette scheme = original;
  scheme.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 100, 110));
  // Highlight gets a colour of its own, so a grey taken from the wrong role would show 10, 20, 30
  // and not 90, 100, 110.
  scheme.setColor(QPalette::Highlight, QColor(10, 20, 30));
  QApplication::setPalette(scheme);
  ExpectOnlyWhite(w, ui.Edit5);
  EXPECT_EQ(QColor(90, 100, 110), Background(ui.Edit1));
  QApplication::setPalette(original);
  // A fixed number and not GreyTextColour(), so this check does not lean on the function
  // ExpectOnlyWhite uses.
  EXPECT_EQ(QColor(128, 128, 128), Background(ui.Edit1));
}

class ClearButton : public WindowTest {
 protected:
  // A real click on the button, so the button's connection to the form is tested too.
  void Clear() { QTest::mouseClick(Controls(window()).SpeedButton1, Qt::LeftButton); }

  // Counts the fields' change signals during Clear.
  int ClearCountingChanges() {
    // A QSignalSpy cannot be copied, so the vector holds pointers. The spies must be connected
    // before the click and live until they are counted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    zmr::qt::CalculatorWindow& w = window();
    const Controls ui(w);
    // textChanged, unlike textEdited, is also raised by setText, so a count of 0 means the texts
    // were set without signals. The two boxes are not counted.
    for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
      spies.push_back(std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));
    }
    Clear();
    int changes = 0;
    for (const auto& spy : spies) changes += static_cast<int>(spy->count());
    return changes;
  }

  void ExpectCleared() {
    zmr::qt::CalculatorWindow& w = window();
    const Controls ui(w);
    for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
      EXPECT_EQ(QString(), edit->text());
    }
    EXPECT_EQ(QString(), ui.Label1->text());
    // The class box goes back to its placeholder and not to an empty text, and it takes the focus.
    EXPECT_EQ(QString("Тип корабля"), ui.ComboBox1->currentText());
    EXPECT_EQ(QString(), ui.ComboBox2->currentText());
    EXPECT_EQ(ui.ComboBox1, QApplication::focusWidget());
    ExpectOnlyWhite(w, ui.ComboBox1);
  }
};

// The order of Clear's steps and the ratings its emptied fields run are the
// form's (tests/form); here the widgets end cleared, and the texts the
// program sets raise no signal that would report them back as the user's.
TEST_F(ClearButton, FromAFilledWindowTheWidgetsEndClearedWithoutASignal) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  FillValues(w, {"1", "3", "4", "5", "2", "6", "7"}, 1);
  ClickInto(ui.Edit3);
  // Filling the values with no class chosen can itself record the message, so the list is emptied
  // and only what Clear causes is left.
  record_.messages.clear();
  EXPECT_EQ(0, ClearCountingChanges()) << "set silently";
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty()) << "every run stopped at the empty hull";
}

TEST_F(ClearButton, WithEverythingEmptyOnlyTheFocusMoves) {
  ClickInto(Controls(window()).Edit1);
  EXPECT_EQ(0, ClearCountingChanges());
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(ClearButton, WithTheFocusInTheClassBoxNothingIsEntered) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.ComboBox1);
  // A caret inside the placeholder. The box already has the focus, so Clear must not enter it
  // again and select the text.
  ui.ComboBox1->lineEdit()->setCursorPosition(3);
  Clear();
  ExpectCleared();
  EXPECT_FALSE(ui.ComboBox1->lineEdit()->hasSelectedText())
      << "entering would have selected the placeholder";
}

TEST_F(ClearButton, AfterAResultTheLabelEmptiesQuietly) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, 4);
  FillValues(w, kWorkedExamples[0]);
  ASSERT_EQ(QString("122.60"), ui.Label1->text());
  Clear();
  ExpectCleared();
  EXPECT_TRUE(record_.messages.isEmpty());
  // Only the box's text is reset; the coefficients of the class chosen above stay in the form. The
  // refill below still gets the message and no rating, so the refusal does not depend on the
  // coefficients being unset.
  EXPECT_EQ(FindShipClass("Фрегат")->coefficients, w.form().coefficients())
      << "Clear keeps the coefficients";

  // Filled again without a class: the message.
  FillValues(w, {"3000", "14,5", "35,2", "0,45", "2000", "150", "450"}, 0);  // calibre 12
  EXPECT_EQ(QStringList{"Не вбран тип корабля"}, record_.messages);
  EXPECT_EQ(QString(), ui.Label1->text());
}

}  // namespace
}  // namespace zmr::testing
