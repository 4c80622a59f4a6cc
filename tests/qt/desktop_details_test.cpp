// SPDX-License-Identifier: MIT
// What the desktop shows of the window beyond its controls: the icon name,
// the selection while another program is active, the mouse wheel and the
// open list.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "model/ship_class_table.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

using DesktopDetails = WindowTest;

TEST_F(DesktopDetails, IconNameIsTheApplicationTitle) {
  // Qt keeps the icon text apart from the window title, so the two are set and checked separately.
  EXPECT_EQ(QString("ZMR calculate"), window().windowIconText())
      << "what taskbars that use it show";
  EXPECT_EQ(QString("ЗМР калькулятор v1.1.1 m3hd"), window().windowTitle());
}

// Whether any pixel of the field shows the selection's highlight: the
// field drawn with and without its selection differ.
bool SelectionShows(QLineEdit* edit) {
  const QImage selected = edit->grab().toImage();
  // Start and length are saved because deselect() loses them and the selection is put back at the
  // end. The caller must have something selected, or both pictures would be alike.
  const int start = edit->selectionStart();
  const int length = static_cast<int>(edit->selectedText().size());
  const int caret = edit->cursorPosition();
  edit->deselect();
  // The caret goes back to the same place before the second picture, so that its position does not
  // count as a difference.
  edit->setCursorPosition(caret);
  const QImage plain = edit->grab().toImage();
  edit->setSelection(start, length);
  return selected != plain;
}

TEST_F(DesktopDetails, TheSelectionShowsOnlyWhileTheWindowIsActive) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (QLineEdit* edit : {ui.Edit1, ui.ComboBox2->lineEdit()}) {
    SCOPED_TRACE(edit->parentWidget() == &w ? "a field" : "a box's text part");
    edit->setText("123");
    ClickInto(edit == ui.Edit1 ? static_cast<QWidget*>(ui.Edit1) : ui.ComboBox2);
    // Selected after the click, since a click into the text clears a selection.
    edit->setSelection(0, 3);
    ASSERT_TRUE(SelectionShows(edit)) << "while the window is active";
    // A second top-level window takes the activation, as another program's would. It is destroyed
    // at the end of each round, before the next field is tried.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(QString("123"), edit->selectedText()) << "kept, only not shown";
    EXPECT_FALSE(SelectionShows(edit)) << "while another program is active";
    w.activateWindow();
    // Activation arrives from the window system some time after the request, so the field is
    // judged only once it has taken effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(SelectionShows(edit)) << "back again";
  }
}

using MouseWheel = WindowTest;

TEST_F(MouseWheel, NeverMovesTheFocusAndTurnsOnlyTheFocusedBox) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, 4);  // Фрегат
  ClickInto(ui.Edit1);
  // The row is read back and compared with later, so the checks do not depend on its number.
  const int classRow = ui.ComboBox1->currentIndex();
  TurnWheel(ui.ComboBox1, 1);
  TurnWheel(ui.ComboBox2, 1);
  EXPECT_EQ(ui.Edit1, QApplication::focusWidget()) << "the wheel took the focus";
  EXPECT_EQ(classRow, ui.ComboBox1->currentIndex()) << "an unfocused box turned";
  // -1 means no row is chosen: this box was never given one, and a single wheel step would have
  // chosen one.
  EXPECT_EQ(-1, ui.ComboBox2->currentIndex());
  EXPECT_EQ(FindShipClass("Фрегат")->coefficients, w.form().coefficients());
  ClickInto(ui.ComboBox1);
  TurnWheel(ui.ComboBox1, 1);
  // One step moves one row on, so the class chosen above must not be the last in the list.
  EXPECT_EQ(classRow + 1, ui.ComboBox1->currentIndex()) << "the focused box turns";
}

using OpenList = WindowTest;

TEST_F(OpenList, TypedLettersDoNotSearchIt) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ChooseWithMouse(ui.ComboBox1, 4);  // Фрегат
  ClickInto(ui.ComboBox1);
  PressKey(Qt::Key_F4);
  // With the list closed the letters would have nothing to search, and the test would pass without
  // proving anything.
  ASSERT_TRUE(ui.ComboBox1->view()->isVisible()) << "F4 opens the list";
  // The letters begin "Шхуна", so an item view's usual keyboard search would move the current row
  // there.
  for (const QChar letter : QString("Шх")) {
    // As a Cyrillic keyboard types them: the key is the upper-case letter.
    QTest::sendKeyEvent(QTest::Click, ui.ComboBox1->view(),
                        static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter),
                        Qt::NoModifier);
  }
  // Return takes the list's current row, which turns a row moved by the letters into a wrong
  // choice that the checks below can see.
  PressKey(Qt::Key_Return);
  EXPECT_FALSE(ui.ComboBox1->view()->isVisible());
  EXPECT_EQ(QString("Фрегат"), ui.ComboBox1->currentText()) << "the letters chose \"Шхуна\"";
  EXPECT_EQ(FindShipClass("Фрегат")->coefficients, w.form().coefficients());
}

}  // namespace
}  // namespace zmr::testing
