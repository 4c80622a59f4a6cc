// SPDX-License-Identifier: MIT
#include "tests/qt/window_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace zmr::testing {
namespace {

// Finds the window's controls by object name, then plays a person's input to them as Qt events and
// reads back what they show. WindowTest builds the window and waits until it is active, because
// the key helpers send to whichever widget holds the focus. The FillValues functions chain the
// small helpers: a click sets the focus, keys type, Tab moves on. A failed ASSERT in a helper
// leaves that helper alone, and its caller runs on.
template <typename T>
T* Named(const QWidget& window, const char* name) {
  // The search goes by type and name together, so a control of another kind gives null just as a
  // missing one does. The failure is recorded without stopping, and the null is handed on.
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) ADD_FAILURE() << "no control " << name << " of its kind";
  return control;
}

}  // namespace

// The pointers are borrowed: the window owns the controls, so a Controls must not be used after
// its window is gone.
Controls::Controls(const QWidget& window)
    : Edit1(Named<QLineEdit>(window, "Edit1")),
      Edit2(Named<QLineEdit>(window, "Edit2")),
      Edit3(Named<QLineEdit>(window, "Edit3")),
      Edit4(Named<QLineEdit>(window, "Edit4")),
      Edit5(Named<QLineEdit>(window, "Edit5")),
      Edit6(Named<QLineEdit>(window, "Edit6")),
      Edit7(Named<QLineEdit>(window, "Edit7")),
      SpeedButton1(Named<QToolButton>(window, "SpeedButton1")),
      SpeedButton2(Named<QToolButton>(window, "SpeedButton2")),
      Image1(Named<QWidget>(window, "Image1")),
      ComboBox1(Named<QComboBox>(window, "ComboBox1")),
      Label2(Named<QLabel>(window, "Label2")),
      Label1(Named<QLabel>(window, "Label1")),
      ComboBox2(Named<QComboBox>(window, "ComboBox2")) {}

void WindowTest::SetUp() {
  // The lambda reads separator_ through the fixture whenever it is called, not once here.
  window_ = std::make_unique<zmr::qt::CalculatorWindow>(
      std::make_unique<RecordingMessageWindows>(record_), [this] { return separator_; });
  window_->show();
  window_->activateWindow();
  // Without an active window QApplication::focusWidget() is null, and TypeKeys and PressKey would
  // have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

// The window goes while the fixture's record_ and separator_, which it was given access to, still
// exist.
void WindowTest::TearDown() { window_.reset(); }

Shown Show(QMenu* menu) {
  Shown shown;
  for (QAction* action : menu->actions()) {
    shown.items << (action->isSeparator() ? QString("-") : action->text());
    // Separators get no entry here, so the two lists differ in index after one: for items "A",
    // "-", "B" the state of B is enabled[1], not enabled[2].
    if (!action->isSeparator()) shown.enabled.push_back(action->isEnabled());
    EXPECT_TRUE(action->shortcut().isEmpty())
        << action->text().toStdString() << ": no shortcut hint";
  }
  return shown;
}

QStringList ItemsOf(MenuOwner owner) {
  QStringList items;
  for (const MenuEntry& entry : ContextMenu(owner, {})) {
    // The form marks a separator as a flag on the entry after it; it becomes an item of its own
    // here, to compare equal with Show's list.
    if (entry.separatorBefore) items << QString("-");
    items << QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
  }
  return items;
}

QColor Background(const QWidget* input) { return input->palette().color(QPalette::Base); }

QLineEdit* TextPart(QWidget* input) {
  if (auto* box = qobject_cast<QComboBox*>(input)) return box->lineEdit();
  // Unchecked: an input that is no combo box has to be a QLineEdit.
  return static_cast<QLineEdit*>(input);
}

void TypeKeys(const QString& keys) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(nullptr, target);
  QTest::keyClicks(target, keys);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // Looked up anew at each press, so a key sent after Tab reaches the newly focused input.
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
  // A long list shows part of its rows, and the click below needs the row inside the viewport.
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
  // Qt counts 120 to a notch, with negative values turning down: one notch down is -120, one up
  // (-1) is +120.
  QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
}

void FillValues(zmr::qt::CalculatorWindow& window, const QString (&fields)[7], int calibreRow) {
  const Controls ui(window);
  ClickInto(ui.Edit1);  // the hull, the first field in tab order
  for (const QString& text : fields) {
    TypeKeys(text);
    PressKey(Qt::Key_Tab);
  }
  // Seven Tabs from the hull must end on the calibre box, or the Down keys would go elsewhere.
  ASSERT_EQ(ui.ComboBox2, QApplication::focusWidget());
  // Counts from the current row: from -1 (nothing chosen) to row 2 it presses Down three times. A
  // row at or above the current one gets no press.
  for (int i = ui.ComboBox2->currentIndex(); i < calibreRow; ++i) PressKey(Qt::Key_Down);
}

void FillValues(zmr::qt::CalculatorWindow& window, const WorkedExample& example, QChar decimalKey) {
  const RatingInputs& t = example.texts;
  const std::string_view texts[7] = {t.hull,  t.speed, t.manoeuvrability, t.closeHauled, t.hold,
                                     t.crew1, t.crew2};
  QString fields[7];
  for (std::size_t i = 0; i < 7; ++i) {
    fields[i] = QString::fromUtf8(texts[i].data(), static_cast<qsizetype>(texts[i].size()));
    // The example's texts use a comma as decimal mark; with "." as the key, "1,5" is typed as
    // "1.5".
    fields[i].replace(QChar(','), decimalKey);
  }
  const QString calibre =
      QString::fromUtf8(t.calibre.data(), static_cast<qsizetype>(t.calibre.size()));
  const int calibreRow = Controls(window).ComboBox2->findText(calibre);
  ASSERT_NE(-1, calibreRow) << "no calibre " << calibre.toStdString();
  FillValues(window, fields, calibreRow);
}

}  // namespace zmr::testing
