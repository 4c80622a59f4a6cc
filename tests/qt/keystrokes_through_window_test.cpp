// SPDX-License-Identifier: MIT
// The keystroke filters as the user meets them: real key events into the
// nine inputs, with the fields' caret, selection and length limits.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

#include "model/ship_class_table.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

struct Key {
  Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QString t = {})
      : key(k), modifiers(m), text(std::move(t)) {}
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

std::vector<Key> Typed(const QString& characters) {
  std::vector<Key> keys;
  for (QChar c : characters)
    keys.push_back({static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, c});
  return keys;
}

const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
const Key kEnter{Qt::Key_Return, Qt::NoModifier, "\r"};
const Key kEscape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
Key Ctrl(Qt::Key key) { return {key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1))}; }

void Press(const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(nullptr, target);
    QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
  }
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using KeystrokesThroughWindow = WindowTest;

constexpr int kEnd = -1;
constexpr int kAll = -2;  // the whole text selected, as after entering by Tab

TEST_F(KeystrokesThroughWindow, FieldsTakeWhatTheirFiltersPass) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  struct Case {
    QLineEdit* field;
    QString before;
    int caret;  // a position, kEnd or kAll
    std::vector<Key> keys;
    QString after;
    const char* why;
  } const cases[] = {
      {ui.Edit1, "", kEnd, Typed("1a2-3"), "123", "letters and signs dropped between digits"},
      {ui.Edit2, "", kEnd, Typed("4 б5"), "45", "a blank and a Cyrillic letter dropped"},
      {ui.Edit3, "", kEnd, Typed("1.5"), "1,5", "a full stop arrives as a comma"},
      {ui.Edit3, "", kEnd, Typed("1.5.2"), "1,52", "the second full stop is dropped"},
      {ui.Edit4, "", kEnd, Typed(","), ",", "a comma alone"},
      {ui.Edit4, "", kEnd, Typed(",5"), ",5", "a comma first"},
      {ui.Edit4, "", kEnd, Typed("5,"), "5,", "a comma last"},
      {ui.Edit4, "15", 1, Typed("."), "1,5", "the comma goes in at the caret"},
      {ui.Edit5, "2,5", kAll, Typed(","), "2,5", "the selected comma still counts"},
      {ui.Edit5, "2,5", kAll, Typed("7"), "7", "a digit replaces the selection"},
      {ui.Edit5, "2,5", kAll, Typed("7,"), "7,", "after which a comma passes"},
      {ui.Edit4, "99", kAll, Typed("."), ",", "a full stop replaces the selection as a comma"},
      {ui.Edit3, "1,5", kEnd, std::vector<Key>{kBackspace, kBackspace} + Typed("."), "1,",
       "Backspace deletes the comma, and one can be typed again"},
      {ui.Edit3, "1234", kEnd, Typed("."), "1234,", "a comma fills the fifth place"},
      {ui.Edit3, "12345", kEnd, Typed(".,6"), "12345", "a full field refuses the comma too"},
      {ui.Edit1, "12345", kEnd, Typed("6"), "12345", "Edit1 holds five"},
      {ui.Edit2, "1234", kEnd, Typed("5"), "1234", "Edit2 four"},
      {ui.Edit6, "123", kEnd, Typed("4"), "123", "Edit6 three"},
      {ui.Edit7, "", kEnd, Typed("98765"), "987", "Edit7 three, typed in one go"},
      {ui.Edit1, "", kEnd, Typed(".,"), "", "no decimal mark in Edit1"},
      {ui.Edit2, "", kEnd, Typed(".,"), "", "nor in Edit2"},
      {ui.Edit6, "", kEnd, Typed(".,"), "", "nor in Edit6"},
      {ui.Edit7, "", kEnd, Typed(".,"), "", "nor in Edit7"},
      {ui.Edit1, "12", kEnd, {kEnter, kEscape}, "12", "Enter and Escape change nothing"},
      {ui.Edit3, "1,5", kAll, {kEnter, kEscape}, "1,5", "nor do they in a decimal field"},
      {ui.Edit1, "12", kEnd, {Ctrl(Qt::Key_H)}, "1", "Ctrl+H is Backspace"},
      {ui.Edit1,
       "12",
       kEnd,
       {{Qt::Key_Backspace, Qt::ControlModifier, ""}},
       "12",
       "Ctrl+Backspace types 127, which is dropped"},
      {ui.Edit1, "12", kEnd, {{Qt::Key_5, Qt::AltModifier, "5"}}, "12", "Alt+5 types nothing"},
      {ui.Edit1, "12", kEnd, std::vector<Key>{Ctrl(Qt::Key_A)} + Typed("3"), "123",
       "Ctrl+A selects nothing"},
      {ui.Edit1, "12", kAll, {Ctrl(Qt::Key_X)}, "12", "Ctrl+X cuts nothing"},
      {ui.Edit1, "12", kEnd, Typed("3") + std::vector<Key>{Ctrl(Qt::Key_Z)}, "123",
       "Ctrl+Z undoes nothing"},
      {ui.Edit1, "12", kEnd, {Ctrl(Qt::Key_K)}, "12", "nor does any other control key act"},
      {ui.Edit1, "12", kEnd, {{Qt::Key_Left}, {Qt::Key_Delete}}, "1", "Delete works, unfiltered"},
      {ui.Edit1, "12", kEnd, std::vector<Key>{{Qt::Key_Home}} + Typed("3"), "312", "so does Home"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    ClickInto(k.field);
    k.field->setText(k.before);
    if (k.caret == kAll) {
      k.field->selectAll();
    } else {
      k.field->setCursorPosition(k.caret == kEnd ? static_cast<int>(k.before.size()) : k.caret);
    }
    Press(k.keys);
    EXPECT_EQ(k.after, k.field->text());
  }
}

TEST_F(KeystrokesThroughWindow, BoxesTakeNoTypedCharacter) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  const std::vector<Key> keys =
      Typed("a1 ,.т") + std::vector<Key>{kBackspace,      kEnter,          kEscape,
                                         Ctrl(Qt::Key_V), Ctrl(Qt::Key_X), Ctrl(Qt::Key_Z)};
  QGuiApplication::clipboard()->setText("Бриг");
  for (QComboBox* box : {ui.ComboBox1, ui.ComboBox2}) {
    SCOPED_TRACE(box->accessibleName().toStdString());
    ClickInto(box);
    const QString before = box->currentText();
    for (int caret : {0, 3}) {
      box->lineEdit()->setCursorPosition(caret);
      Press(keys);
      EXPECT_EQ(before, box->currentText());
    }
    box->lineEdit()->selectAll();
    Press(keys);
    EXPECT_EQ(before, box->currentText());
  }
  EXPECT_EQ(ClassCoefficients{}, w.form().coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(KeystrokesThroughWindow, CtrlVPastesNothingShiftInsertPastesUnfiltered) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  struct Case {
    QWidget* input;
    QString clipboard;
    QString pasted;  // by Shift+Insert over the whole text selected
    const char* why;
  } const cases[] = {
      {ui.Edit1, "12a,5", "12a,5", "letters and commas, unfiltered"},
      {ui.Edit3, "1.2.3", "1.2.3", "full stops stay full stops"},
      {ui.Edit6, "-12345", "-12", "a sign, cut short to the length limit"},
      {ui.ComboBox1, "Бриг", "Бриг", "a box's text too"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    QGuiApplication::clipboard()->setText(k.clipboard);
    ClickInto(k.input);
    auto* edit = qobject_cast<QLineEdit*>(k.input);
    if (!edit) edit = static_cast<QComboBox*>(k.input)->lineEdit();
    edit->selectAll();
    const QString before = edit->text();
    Press({Ctrl(Qt::Key_V)});
    EXPECT_EQ(before, edit->text()) << "Ctrl+V";
    edit->selectAll();
    PressKey(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(k.pasted, edit->text()) << "Shift+Insert";
  }
  EXPECT_EQ(FindShipClass("Бриг")->coefficients, w.form().coefficients())
      << "the pasted class was looked up";
}

TEST_F(KeystrokesThroughWindow, CtrlCCopiesNothingCtrlInsertAndShiftDeleteDo) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit1);
  Press(Typed("456"));
  QGuiApplication::clipboard()->setText("old");
  ui.Edit1->selectAll();
  Press({Ctrl(Qt::Key_C)});
  EXPECT_EQ(QString("old"), QGuiApplication::clipboard()->text());
  PressKey(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  QGuiApplication::clipboard()->setText("old");
  PressKey(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  EXPECT_EQ(QString(), ui.Edit1->text());
}

}  // namespace
}  // namespace zmr::testing
