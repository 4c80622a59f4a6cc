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

#include "ship_class_table.h"
#include "window_driver.h"

namespace zmr::testing {
namespace {

// One key event as data. The text is given apart from the key because the two can disagree, as in
// Alt+5. It defaults to empty for keys that type nothing, such as Left, and the constructor is
// implicit so that the tables can write {Qt::Key_Left}.
struct Key {
  Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QString t = {})
      : key(k), modifiers(m), text(std::move(t)) {}
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

std::vector<Key> Typed(const QString& characters) {
  std::vector<Key> keys;
  // For Latin letters, digits and ASCII punctuation, Qt's key code equals the upper-case character
  // code, so "a" gives Key_A. The event's text keeps the character as typed.
  for (QChar c : characters) keys.push_back({static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, c});
  return keys;
}

const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
const Key kEnter{Qt::Key_Return, Qt::NoModifier, "\r"};
const Key kEscape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
// Works for the letter keys A to Z only. Ctrl+H gives 8, the same character as Backspace, and
// Ctrl+V gives 22.
Key Ctrl(Qt::Key key) { return {key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1))}; }

void Press(const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    // Looked up again for each key, as a key may move the focus. A failed ASSERT leaves only this
    // function; the calling test goes on to its own checks.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(nullptr, target);
    // The text is passed explicitly, so the event carries what the table says and not a text
    // worked out from the key.
    QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
  }
}

// Takes the left side by value and appends to that copy, so typed characters and special keys can
// be joined inside one table cell.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using KeystrokesThroughWindow = WindowTest;

// Negative, so neither marker can be mistaken for a caret position.
constexpr int kEnd = -1;
constexpr int kAll = -2;  // the whole text selected, as after entering by Tab

TEST_F(KeystrokesThroughWindow, FieldsTakeWhatTheirFiltersPass) {
  TForm1& w = window();
  struct Case {
    QLineEdit* field;
    QString before;
    int caret;  // a position, kEnd or kAll
    std::vector<Key> keys;
    QString after;
    const char* why;
  } const cases[] = {
      {w.Edit1, "", kEnd, Typed("1a2-3"), "123", "letters and signs dropped between digits"},
      {w.Edit2, "", kEnd, Typed("4 б5"), "45", "a blank and a Cyrillic letter dropped"},
      {w.Edit3, "", kEnd, Typed("1.5"), "1,5", "a full stop arrives as a comma"},
      {w.Edit3, "", kEnd, Typed("1.5.2"), "1,52", "the second full stop is dropped"},
      {w.Edit4, "", kEnd, Typed(","), ",", "a comma alone"},
      {w.Edit4, "", kEnd, Typed(",5"), ",5", "a comma first"},
      {w.Edit4, "", kEnd, Typed("5,"), "5,", "a comma last"},
      {w.Edit4, "15", 1, Typed("."), "1,5", "the comma goes in at the caret"},
      {w.Edit5, "2,5", kAll, Typed(","), "2,5", "the selected comma still counts"},
      {w.Edit5, "2,5", kAll, Typed("7"), "7", "a digit replaces the selection"},
      {w.Edit5, "2,5", kAll, Typed("7,"), "7,", "after which a comma passes"},
      {w.Edit4, "99", kAll, Typed("."), ",", "a full stop replaces the selection as a comma"},
      {w.Edit3, "1,5", kEnd, std::vector<Key>{kBackspace, kBackspace} + Typed("."), "1,",
       "Backspace deletes the comma, and one can be typed again"},
      {w.Edit3, "1234", kEnd, Typed("."), "1234,", "a comma fills the fifth place"},
      {w.Edit3, "12345", kEnd, Typed(".,6"), "12345", "a full field refuses the comma too"},
      {w.Edit1, "12345", kEnd, Typed("6"), "12345", "Edit1 holds five"},
      {w.Edit2, "1234", kEnd, Typed("5"), "1234", "Edit2 four"},
      {w.Edit6, "123", kEnd, Typed("4"), "123", "Edit6 three"},
      {w.Edit7, "", kEnd, Typed("98765"), "987", "Edit7 three, typed in one go"},
      {w.Edit1, "", kEnd, Typed(".,"), "", "no decimal mark in Edit1"},
      {w.Edit2, "", kEnd, Typed(".,"), "", "nor in Edit2"},
      {w.Edit6, "", kEnd, Typed(".,"), "", "nor in Edit6"},
      {w.Edit7, "", kEnd, Typed(".,"), "", "nor in Edit7"},
      {w.Edit1, "12", kEnd, {kEnter, kEscape}, "12", "Enter and Escape change nothing"},
      {w.Edit3, "1,5", kAll, {kEnter, kEscape}, "1,5", "nor do they in a decimal field"},
      {w.Edit1, "12", kEnd, {Ctrl(Qt::Key_H)}, "1", "Ctrl+H is Backspace"},
      {w.Edit1, "12", kEnd, {{Qt::Key_Backspace, Qt::ControlModifier, ""}}, "12",
       "Ctrl+Backspace types 127, which is dropped"},
      {w.Edit1, "12", kEnd, {{Qt::Key_5, Qt::AltModifier, "5"}}, "12", "Alt+5 types nothing"},
      {w.Edit1, "12", kEnd, std::vector<Key>{Ctrl(Qt::Key_A)} + Typed("3"), "123", "Ctrl+A selects nothing"},
      {w.Edit1, "12", kAll, {Ctrl(Qt::Key_X)}, "12", "Ctrl+X cuts nothing"},
      {w.Edit1, "12", kEnd, Typed("3") + std::vector<Key>{Ctrl(Qt::Key_Z)}, "123", "Ctrl+Z undoes nothing"},
      {w.Edit1, "12", kEnd, {Ctrl(Qt::Key_K)}, "12", "nor does any other control key act"},
      {w.Edit1, "12", kEnd, {{Qt::Key_Left}, {Qt::Key_Delete}}, "1", "Delete works, unfiltered"},
      {w.Edit1, "12", kEnd, std::vector<Key>{{Qt::Key_Home}} + Typed("3"), "312", "so does Home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The rows share one window, so each sets up its field anew: first the focus, then the text,
    // then the caret. The caret has to come last, because setText moves it to the end. setText
    // sends no key events, so the starting text does not pass through the filters.
    ClickInto(c.field);
    c.field->setText(c.before);
    if (c.caret == kAll) {
      c.field->selectAll();
    } else {
      // For "15" with caret 1 the typed mark lands between the digits and gives "1,5"; with kEnd
      // the same field would start at position 2.
      c.field->setCursorPosition(c.caret == kEnd ? static_cast<int>(c.before.size()) : c.caret);
    }
    Press(c.keys);
    EXPECT_EQ(c.after, c.field->text());
  }
}

TEST_F(KeystrokesThroughWindow, BoxesTakeNoTypedCharacter) {
  TForm1& w = window();
  const std::vector<Key> keys = Typed("a1 ,.т") + std::vector<Key>{kBackspace, kEnter, kEscape,
                                                                   Ctrl(Qt::Key_V), Ctrl(Qt::Key_X),
                                                                   Ctrl(Qt::Key_Z)};
  // A real class name, so a paste that got through would change the box's text and, in the class
  // box, also the coefficients checked at the end.
  QGuiApplication::clipboard()->setText("Бриг");
  for (QComboBox* box : {w.ComboBox1, w.ComboBox2}) {
    SCOPED_TRACE(box->accessibleName().toStdString());
    ClickInto(box);
    const QString before = box->currentText();
    // At 0 there is nothing to the left for Backspace to delete; at 3 there is, if the box holds
    // text. In a shorter text, setCursorPosition stops at the end.
    for (int caret : {0, 3}) {
      box->lineEdit()->setCursorPosition(caret);
      Press(keys);
      EXPECT_EQ(before, box->currentText());
    }
    // With the text selected, a character that got through would replace it, and a working Ctrl+X
    // would empty it.
    box->lineEdit()->selectAll();
    Press(keys);
    EXPECT_EQ(before, box->currentText());
  }
  // Still the value-initialised coefficients: no key led to the lookup of a class.
  EXPECT_EQ(ClassCoefficients{}, w.coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(KeystrokesThroughWindow, CtrlVPastesNothingShiftInsertPastesUnfiltered) {
  TForm1& w = window();
  // The box row has to stay last: the check after the loop expects the coefficients of the class
  // it pastes.
  struct Case {
    QWidget* input;
    QString clipboard;
    QString pasted;  // by Shift+Insert over the whole text selected
    const char* why;
  } const cases[] = {
      {w.Edit1, "12a,5", "12a,5", "letters and commas, unfiltered"},
      {w.Edit3, "1.2.3", "1.2.3", "full stops stay full stops"},
      {w.Edit6, "-12345", "-12", "a sign, cut short to the length limit"},
      {w.ComboBox1, "Бриг", "Бриг", "a box's text too"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QGuiApplication::clipboard()->setText(c.clipboard);
    ClickInto(c.input);
    auto* edit = qobject_cast<QLineEdit*>(c.input);
    // The cast to QLineEdit gives null for a box. The only other type in the table is QComboBox,
    // so the static_cast is valid, and the box's inner line edit is used instead.
    if (!edit) edit = static_cast<QComboBox*>(c.input)->lineEdit();
    edit->selectAll();
    const QString before = edit->text();
    Press({Ctrl(Qt::Key_V)});
    EXPECT_EQ(before, edit->text()) << "Ctrl+V";
    // Selected again so that the paste replaces the whole text, and the result can be compared
    // with the pasted text alone. In Edit6 the limit of three characters leaves "-12" of "-12345".
    edit->selectAll();
    PressKey(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(c.pasted, edit->text()) << "Shift+Insert";
  }
  EXPECT_EQ(FindShipClass("Бриг")->coefficients, w.coefficients()) << "the pasted class was looked up";
}

TEST_F(KeystrokesThroughWindow, CtrlCCopiesNothingCtrlInsertAndShiftDeleteDo) {
  TForm1& w = window();
  ClickInto(w.Edit1);
  Press(Typed("456"));
  // A marker that differs from the field's "456": if it is still there after the key, nothing was
  // copied.
  QGuiApplication::clipboard()->setText("old");
  w.Edit1->selectAll();
  Press({Ctrl(Qt::Key_C)});
  EXPECT_EQ(QString("old"), QGuiApplication::clipboard()->text());
  PressKey(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  // Ctrl+Insert has just put "456" on the clipboard. Without the marker put back, the next check
  // would pass even if Shift+Delete copied nothing. The selection outlives the copying, so it need
  // not be made again.
  QGuiApplication::clipboard()->setText("old");
  PressKey(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(QString("456"), QGuiApplication::clipboard()->text());
  // The emptied field shows that Shift+Delete cuts, where Ctrl+Insert only copies.
  EXPECT_EQ(QString(), w.Edit1->text());
}

}  // namespace
}  // namespace zmr::testing
