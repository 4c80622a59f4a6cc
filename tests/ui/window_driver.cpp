// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace zmr::testing {

// Drives the Qt form the way a user does: a fixture opens and activates the window, and free
// helpers send it keys, clicks and wheel turns. The keyboard helpers aim at whichever widget has
// the focus, so a test clicks or tabs into an input first. Both FillValues overloads build on
// them, one turning a worked example into field texts, the other typing those. A failed ASSERT
// returns from its own helper only; the calling code runs on.
void WindowTest::SetUp() {
  window_ = std::make_unique<TForm1>(std::make_unique<RecordingMessageWindows>(record_),
                                     [this] { return separator_; });
  window_->show();
  window_->activateWindow();
  // Without an active window QApplication::focusWidget() is null, and the key helpers would have
  // no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void WindowTest::TearDown() { window_.reset(); }

QColor Background(const QWidget* input) { return input->palette().color(QPalette::Base); }

QLineEdit* TextPart(QWidget* input) {
  if (auto* box = qobject_cast<QComboBox*>(input)) return box->lineEdit();
  return static_cast<QLineEdit*>(input);
}

void TypeKeys(const QString& keys) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(nullptr, target);
  QTest::keyClicks(target, keys);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(nullptr, target);
  QTest::keyClick(target, key, modifiers);
}

void ClickInto(QWidget* input) {
  // Left of a box's drop-down button, in its text.
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(8, input->height() / 2));
}

void ChooseWithMouse(QComboBox* box, int row) {
  box->showPopup();
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(view->isVisible());
  const QModelIndex index = box->model()->index(row, 0);
  // Scrolling comes first because visualRect gives viewport coordinates, and a row out of view has
  // its centre outside the viewport.
  view->scrollTo(index);
  // The list ignores a release that follows its opening too closely, as a
  // double click would.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QPoint at = view->visualRect(index).center();
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_FALSE(view->isVisible());
}

void TurnWheel(QComboBox* box, int notches) {
  const QPointF at(box->width() / 2.0, box->height() / 2.0);
  // Qt counts 120 to a notch, positive away from the user, so notches = 2 sends -240, a turn
  // towards the user.
  QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
}

void FillValues(TForm1& window, const QString (&edits)[7], int calibreRow) {
  // Tab order: Edit1, Edit3, Edit4, Edit5, Edit2, Edit6, Edit7, ComboBox2.
  const int byTab[7] = {0, 2, 3, 4, 1, 5, 6};
  ClickInto(window.Edit1);
  // edits is indexed by field number less one: after edits[4] for Edit5 comes edits[1] for Edit2.
  for (int i : byTab) {
    TypeKeys(edits[i]);
    PressKey(Qt::Key_Tab);
  }
  ASSERT_EQ(window.ComboBox2, QApplication::focusWidget());
  // With nothing chosen the index is -1, so row 2 takes three Down presses.
  for (int i = window.ComboBox2->currentIndex(); i < calibreRow; ++i) PressKey(Qt::Key_Down);
}

void FillValues(TForm1& window, const WorkedExample& example, QChar decimalKey) {
  const RatingInputs& t = example.texts;
  const std::string_view texts[7] = {t.hull, t.hold, t.speed, t.manoeuvrability, t.closeHauled, t.crew1, t.crew2};
  QString edits[7];
  for (std::size_t i = 0; i < 7; ++i) {
    edits[i] = QString::fromUtf8(texts[i].data(), static_cast<qsizetype>(texts[i].size()));
    edits[i].replace(QChar(','), decimalKey);
  }
  const QString calibre =
      QString::fromUtf8(t.calibre.data(), static_cast<qsizetype>(t.calibre.size()));
  const int calibreRow = window.ComboBox2->findText(calibre);
  ASSERT_NE(-1, calibreRow) << "no calibre " << calibre.toStdString();
  FillValues(window, edits, calibreRow);
}

}  // namespace zmr::testing
