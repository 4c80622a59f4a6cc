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

// Sends key events to the window's inputs and checks the text, the clipboard and the form's values
// that result. Typed, Ctrl and operator+ build a sequence of keys, and Press sends it to the
// widget that has the focus, so a test first clicks into an input and then sets its text and
// caret. Most tests are tables of cases run in one window, so each case sets up all it depends on.
// The clipboard is shared by the whole application and is filled before each check that reads it.
struct Key {
  Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QString t = {})
      : key(k), modifiers(m), text(std::move(t)) {}
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// Qt's codes for letters are those of the capitals, so "a" is sent as Key_A while the text keeps
// the small letter. A Cyrillic character goes the same way, with its capital's code point as the
// key.
std::vector<Key> Typed(const QString& characters) {
  std::vector<Key> keys;
  for (QChar c : characters)
    keys.push_back({static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, c});
  return keys;
}

const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
const Key kEnter{Qt::Key_Return, Qt::NoModifier, "\r"};
const Key kEscape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
// Takes a letter key from A to Z only. The text is the control character: H is 7 after A, so
// Ctrl+H carries 8, the same character as Backspace.
Key Ctrl(Qt::Key key) { return {key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1))}; }

// The focus is looked up again for each key, since a key may move it. The assertion ends only this
// function, not the test that called it.
void Press(const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(nullptr, target);
    QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
  }
}

// The first list is taken by value, appended to and returned. A braced list cannot stand beside a
// plus sign, which is why the callers write out std::vector<Key>.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using KeystrokesThroughWindow = WindowTest;

// Negative, like kAll, so that it cannot be taken for a caret position, which counts from 0.
constexpr int kEnd = -1;
constexpr int kAll = -2;  // the whole text selected, as after entering by Tab

TEST_F(KeystrokesThroughWindow, KeysAndCombinationsOnlyQtHas) {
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
      // Typed from an empty field or over a selected text:
      // tests/support/typed_and_shown.tsv, typed_and_shown_through_window_test.cpp.
      {ui.Edit4, "15", 1, Typed("."), "1,5", "the comma goes in at the caret"},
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
    // The order matters: the click places a caret and setText moves it to the end, so the case's
    // own caret or selection has to come last.
    ClickInto(k.field);
    k.field->setText(k.before);
    if (k.caret == kAll) {
      k.field->selectAll();
    } else {
      // For "12" kEnd is position 2. In the Delete case Left then moves to 1, and Delete removes
      // the 2 and leaves "1".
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
  // A class name, so that a Ctrl+V that did paste would change the text and also look up
  // coefficients, which the end of the test would notice.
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
    // With everything selected, a single key that got through would replace or remove the whole
    // text.
    box->lineEdit()->selectAll();
    Press(keys);
    EXPECT_EQ(before, box->currentText());
  }
  EXPECT_EQ(ClassCoefficients{}, w.form().coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
}

// The item a box steps from is the one its text is, not the one chosen
// before a paste changed the text (the page and the Win32 window step so).
TEST_F(KeystrokesThroughWindow, ArrowsStepABoxFromTheItemItsTextIs) {
  const Controls ui(window());
  const struct {
    QString pasted;
    Qt::Key key;
    QString shown;
    const char* why;
  } cases[] = {
      {"7", Qt::Key_Down, "12", "a text that is no item steps down to the first"},
      {"7", Qt::Key_Up, "7", "and up to nothing"},
      {"16", Qt::Key_Down, "24", "a pasted item is that item"},
      {"42", Qt::Key_PageDown, "42", "past the end: nothing"},
      {"12", Qt::Key_PageUp, "12", "before the first: nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ClickInto(ui.ComboBox2);
    // Gives each case a chosen item that differs from the step expected, so stepping from that
    // item and not from the pasted text would show.
    ChooseWithMouse(ui.ComboBox2, 3);
    QGuiApplication::clipboard()->setText(c.pasted);
    ui.ComboBox2->lineEdit()->selectAll();
    // Shift+Insert, since Ctrl+V pastes nothing in this window.
    PressKey(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(c.pasted, ui.ComboBox2->currentText());
    PressKey(c.key);
    EXPECT_EQ(c.shown, ui.ComboBox2->currentText());
    // The form must have been told of the step too; the box's own text is not enough.
    EXPECT_EQ(c.shown.toStdString(), window().form().Text(Input::Calibre));
  }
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
  // The -12345 case ends as -12 because the field keeps three characters and the sign counts as
  // one of them.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    QGuiApplication::clipboard()->setText(k.clipboard);
    ClickInto(k.input);
    auto* edit = qobject_cast<QLineEdit*>(k.input);
    // The cast gives null for a box. The static cast relies on the table holding nothing but line
    // edits and combo boxes.
    if (!edit) edit = static_cast<QComboBox*>(k.input)->lineEdit();
    edit->selectAll();
    const QString before = edit->text();
    Press({Ctrl(Qt::Key_V)});
    EXPECT_EQ(before, edit->text()) << "Ctrl+V";
    // Selected once more so that the paste replaces the text and is not added to it.
    edit->selectAll();
    PressKey(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(k.pasted, edit->text()) << "Shift+Insert";
  }
  // Relies on the class case being the last in the table.
  EXPECT_EQ(FindShipClass("Бриг")->coefficients, w.form().coefficients())
      << "the pasted class was looked up";
}

TEST_F(KeystrokesThroughWindow, CtrlCCopiesNothingCtrlInsertAndShiftDeleteDo) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit1);
  Press(Typed("456"));
  // A marker: if Ctrl+C did copy, "456" would take its place.
  QGuiApplication::clipboard()->setText("old");
  ui.Edit1->selectAll();
  Press({Ctrl(Qt::Key_C)});
  EXPECT_EQ(QString("old"), QGuiApplication::clipboard()->text());
  PressKey(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  // Put back because Ctrl+Insert has just left "456" there, and the check after Shift+Delete would
  // pass without any cut. The selection still stands, so there is text to cut.
  QGuiApplication::clipboard()->setText("old");
  PressKey(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  EXPECT_EQ(QString(), ui.Edit1->text());
}

}  // namespace
}  // namespace zmr::testing
