// SPDX-License-Identifier: MIT
// Drives the calculator window as a person would: keys, clicks, list
// choices, all through Qt's event delivery.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "form/context_menu.h"
#include "qt/calculator_window.h"
#include "tests/qt/qt_test_environment.h"
#include "tests/support/worked_examples.h"

namespace zmr::testing {

// The window's controls, found by their designer names, which are their
// object names: as Qt's tools, screen readers and the desktop find them. A
// control that is missing, or of another kind, fails the test.
struct Controls {
  explicit Controls(const QWidget& window);

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QWidget* Image1;
  QComboBox* ComboBox1;
  QLabel* Label2;
  QLabel* Label1;
  QComboBox* ComboBox2;
};

// A shown, active window with recording message windows and, unless the
// fixture says otherwise, "," as the decimal separator.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  zmr::qt::CalculatorWindow& window() { return *window_; }
  RecordedMessages record_;
  // The decimal separator the window is given; a fixture may change it
  // before SetUp.
  std::string separator_ = ",";

 private:
  std::unique_ptr<zmr::qt::CalculatorWindow> window_;
};

// What a context menu shows: item texts in order, "-" for a separator, and
// which items are enabled. Ours carry no shortcut hints; one that does fails
// the test.
struct Shown {
  QStringList items;
  std::vector<bool> enabled;
};
Shown Show(QMenu* menu);
// The items the form puts in `owner`'s menu, as Show gives them.
QStringList ItemsOf(MenuOwner owner);

QColor Background(const QWidget* input);
// A field itself, or a box's text part.
QLineEdit* TextPart(QWidget* input);
// Types text key by key into whatever holds the focus.
void TypeKeys(const QString& keys);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Focuses an input with a left click into its text.
void ClickInto(QWidget* input);
// Opens the list and clicks the row.
void ChooseWithMouse(QComboBox* box, int row);
// One notch of the mouse wheel over the box, down (+1) or up (-1).
void TurnWheel(QComboBox* box, int notches);
// Fills the seven fields in the window's order, top to bottom, each by keys
// and Tab after focusing the hull with a click, and chooses the calibre with
// the Down key.
void FillValues(zmr::qt::CalculatorWindow& window, const QString (&fields)[7], int calibreRow);
// The same with a worked example's texts and calibre; `decimalKey` is the
// key typed for each decimal mark.
void FillValues(zmr::qt::CalculatorWindow& window, const WorkedExample& example,
                QChar decimalKey = ',');

}  // namespace zmr::testing
