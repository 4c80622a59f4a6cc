// SPDX-License-Identifier: MIT
// Thousands of random user actions on the window from a fixed seed: keys,
// pastes, list choices, clicks, Clear. After each one the window must still
// hold together: one white input and it has the focus, a well-formed result
// label, no modal window, and only well-formed messages and errors.
//
// A failure names the seed and the step; ZMR_MONKEY_SEED and
// ZMR_MONKEY_STEPS replay it or try other seeds (and shorten the run under
// valgrind).
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/rating.h"
#include "model/ship_class_table.h"
#include "qt/desktop_colours.h"
#include "qt/picture_box.h"
#include "tests/qt/window_driver.h"
#include "tests/support/label_form.h"

namespace zmr::testing {
namespace {

// A random walk over the window with checks after each step. Monkey draws an action, sends it as
// Qt events and returns a description for the failure trace. The test loop notes how many messages
// and errors are recorded, lets the monkey act once, and then checks focus, colours, label, new
// records and coefficients, stopping at the first step that fails. MonkeyTest holds the longer
// checks, and QuietOffscreenPlatform keeps the platform's repeated warnings out of the log while
// the test runs.
constexpr std::uint32_t kSeed = 20240611;
constexpr int kSteps = 20000;

// An unset or empty variable gives the fallback. strtoul reads leading decimal digits, so "500x"
// gives 500 and a text without digits gives 0, which as a step count means that no action is run.
std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

// A string_view need not end in a zero byte, so its length is passed along.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One generator makes all the choices, in the order the code asks for them. An added draw, a
// changed dice range or a longer list therefore changes everything after it, and a seed noted
// earlier no longer replays the same run.
class Monkey {
 public:
  Monkey(zmr::qt::CalculatorWindow& window, std::uint32_t seed) : w_(window), random_(seed) {}

  // One random action; returns what it did, for the failure trace.
  std::string Act() {
    // Keys left over from a value come first and use no dice.
    if (!pending_.empty()) {
      // Taken out of the queue before it runs, so the call does not depend on an element that is
      // about to be removed.
      const std::function<std::string()> next = std::move(pending_.front());
      pending_.pop_front();
      return next();
    }
    // The limits are cumulative shares of 200: 56 typed characters are 28 %, the next 40 editing
    // keys 20 %, and Clear has only 168 to 170, or 1.5 %. Being that rare, it leaves stretches in
    // which all the values can get filled. Whatever is left, 196 to 199, clicks on the picture or
    // a label.
    const std::uint32_t dice = Below(200);
    if (dice < 56) return TypeCharacter();
    if (dice < 96) return PressEditingKey();
    if (dice < 110) return PressControlCombination();
    if (dice < 130) return PasteWithShiftInsert();
    if (dice < 150) return TypeValueAndTab();
    if (dice < 162) return ChooseFromList();
    if (dice < 168) return TurnWheelOverBox();
    if (dice < 171) return ClickClear();
    if (dice < 196) return ClickIntoInput();
    return ClickOnPictureOrLabel();
  }

  std::vector<QWidget*> Inputs() const {
    return {w_.ComboBox1, w_.ComboBox2, w_.Edit1, w_.Edit2, w_.Edit3,
            w_.Edit4,     w_.Edit5,     w_.Edit6, w_.Edit7};
  }

 private:
  // Gives 0 to n - 1; n must not be 0.
  std::uint32_t Below(std::uint32_t n) { return random_() % n; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // The list must not be empty, and the reference lasts only as long as the list does.
    return items[Below(static_cast<std::uint32_t>(items.size()))];
  }

  // Static, so the queued lambdas can call it without holding on to the Monkey. If the assertion
  // fails, only Send returns and the caller still gives its description; the test loop then stops
  // at HasFailure.
  static void Send(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(nullptr, target) << "no widget has the focus";
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  }

  std::string TypeCharacter() {
    // 25 of the 42 characters are digits, so many texts remain numbers, while the rest bring in
    // signs, both separators, exponents, letters and an apostrophe. Decoding from UTF-8 first
    // makes an index pick a whole Cyrillic letter and not one byte of it.
    static const QString alphabet = QString::fromUtf8("0123456789012345678901234.,.,-+eE axZяБтЁ'");
    const QChar c = alphabet[Below(static_cast<std::uint32_t>(alphabet.size()))];
    Send(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    return "type '" + QString(c).toStdString() + "'";
  }

  // A person filling the form: a short value, then Tab to the next input.
  // One key a step: the rest wait in pending_.
  std::string TypeValueAndTab() {
    static const std::vector<QString> values = {"1",    "7",    "24",   "150",
                                                "3000", "14.5", "0,45", "12"};
    const QString value = Pick(values);
    for (QChar c : value) {
      // The character is captured by value, because the lambda runs in a later step, when this
      // loop is long over. One key a step also means that the window is checked after each key,
      // before the next one changes the text.
      pending_.push_back([c] {
        Send(static_cast<Qt::Key>(c.unicode()), QString(c), Qt::NoModifier);
        return "type '" + QString(c).toStdString() + "' of a value";
      });
    }
    pending_.push_back([] {
      Send(Qt::Key_Tab, "\t", Qt::NoModifier);
      return std::string("Tab after a value");
    });
    // Runs the first queued key at once, so this step is not empty. The Tab is always queued, so
    // the call finds something pending and does not roll the dice again. "14.5" takes five steps:
    // four characters and the Tab.
    return Act();
  }

  std::string PressEditingKey() {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* text;
      const char* name;
    };
    // Return and the keypad's Enter are different keys to Qt, and so are Tab and Backtab, so each
    // has its own entry. All entries are equally likely.
    static const std::vector<Key> keys = {
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_Down, Qt::NoModifier, "", "Down"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},
        {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_Left, Qt::NoModifier, "", "Left"},
        {Qt::Key_Right, Qt::NoModifier, "", "Right"},
        {Qt::Key_Left, Qt::ShiftModifier, "", "Shift+Left"},
        {Qt::Key_End, Qt::ShiftModifier, "", "Shift+End"},
        {Qt::Key_PageUp, Qt::NoModifier, "", "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
    };
    const Key& k = Pick(keys);
    Send(k.key, QString::fromLatin1(k.text), k.modifiers);
    return k.name;
  }

  std::string PressControlCombination() {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* name;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Insert"},
        {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete"},
    };
    const Key& k = Pick(keys);
    QString text;
    // A letter with Ctrl carries its control character: V is 21 after A and gives 22. Insert and
    // Delete lie outside A to Z and are sent without text. Shift does not change the character, so
    // Ctrl+Shift+Z carries 26 like Ctrl+Z.
    if (k.key >= Qt::Key_A && k.key <= Qt::Key_Z) text = QString(QChar(k.key - Qt::Key_A + 1));
    Send(k.key, text, k.modifiers);
    return k.name;
  }

  QString ClipboardText() {
    // Built once, at the first paste, since the class names have to be added to the fixed texts.
    // No dice are used in it.
    static const std::vector<QString> fixed = [] {
      // Numbers with small and huge exponents, both separators, blanks, words, line breaks and
      // very long texts. The zero characters are added as a QChar, because inside a literal they
      // would end the string.
      std::vector<QString> texts = {
          "0",
          "7",
          "3000",
          "-5",
          "+12",
          "1E300",
          "9E4931",
          "1E4933",
          "-1E4932",
          "1e-5000",
          "12,5",
          "1.5",
          "1,2,3",
          ",5",
          "5,",
          "",
          " ",
          "  12 ",
          "abc",
          "NaN",
          "INF",
          "0x1F",
          "1E",
          "E5",
          "\t",
          "1\n2",
          "Тип корабля",
          "Не класс",
          "12",
          "16",
          "24",
          "32",
          "42",
          "99999",
          "0000000000001",
          QString(QChar(0)) + "1",
          "1" + QString(QChar(0)) + "2",
          QString(300, '9'),
          QString(2000, QChar(0x0436)),
      };
      // With the names in the list a paste can choose a class, and the test loop then checks that
      // its coefficients were set.
      for (const ShipClassRow& row : ShipClassTable()) texts.push_back(Utf8(row.name));
      return texts;
    }();
    // Three pastes in four take a fixed text; the rest are put together from 0 to 9 random
    // characters, so an empty text can come up here too.
    if (Below(4) != 0) return Pick(fixed);
    static const QString pieces = QString::fromUtf8("0123456789,.-+eE aяЖ");
    QString text;
    for (std::uint32_t n = Below(10); n > 0; --n)
      text += pieces[Below(static_cast<std::uint32_t>(pieces.size()))];
    return text;
  }

  std::string PasteWithShiftInsert() {
    const QString text = ClipboardText();
    QGuiApplication::clipboard()->setText(text);
    // Often over the whole text, as after entering by Tab.
    if (Below(2) == 0) Send(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    Send(Qt::Key_Insert, QString(), Qt::ShiftModifier);
    // The trace quotes at most 40 characters and gives the full length, so a paste of 2000 does
    // not fill the log.
    return "Shift+Insert of \"" + text.left(40).toStdString() + "\" (" +
           std::to_string(text.size()) + " characters)";
  }

  // A click on a box's button, or F4 in the focused box, opens its list;
  // arrow keys move in it, Enter chooses and Escape closes it without a
  // choice.
  std::string ChooseFromList() {
    std::string done;
    QWidget* focus = QApplication::focusWidget();
    QComboBox* box = nullptr;
    for (QComboBox* b : {w_.ComboBox1, w_.ComboBox2}) {
      // The focus may be on the box itself or on the line edit inside it, whose parent is the box.
      if (focus == b || (focus && focus->parentWidget() == b)) box = b;
    }
    // A focused box gets F4 half the time. Otherwise, and always when no box has the focus, the
    // mouse opens one of the two at random.
    if (!box || Below(2) == 0) {
      box = Below(2) == 0 ? w_.ComboBox1 : w_.ComboBox2;
      // Six pixels from the right edge at half height is on the drop-down button and not in the
      // text.
      QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                        QPoint(box->width() - 6, box->height() / 2));
      done = "click on the button of " + box->accessibleName().toStdString() + ", ";
    } else {
      Send(Qt::Key_F4, QString(), Qt::NoModifier);
      done = "F4, ";
    }
    QAbstractItemView* view = box->view();
    // EXPECT and not ASSERT, since ASSERT works only in functions that return void. The failure is
    // picked up by the test loop.
    EXPECT_TRUE(view->isVisible()) << "the list is open";
    // From 0 to 7 moves, down in two cases of three. With 0 moves Enter confirms the item the list
    // opened on.
    const std::uint32_t moves = Below(8);
    const bool down = Below(3) != 0;
    for (std::uint32_t i = 0; i < moves; ++i)
      QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
    const bool choose = Below(5) != 0;
    // Either key has to close the list, because the test loop accepts no open popup after the
    // step.
    QTest::keyClick(view, choose ? Qt::Key_Return : Qt::Key_Escape);
    return done + std::to_string(moves) + (down ? " x Down, " : " x Up, ") +
           (choose ? "Enter" : "Escape");
  }

  std::string TurnWheelOverBox() {
    // The box is drawn without regard to the focus, so the wheel also turns over a box that does
    // not have it.
    QComboBox* box = Below(2) == 0 ? w_.ComboBox1 : w_.ComboBox2;
    const int notches = Below(2) == 0 ? 1 : -1;
    TurnWheel(box, notches);
    return "wheel " + std::to_string(notches) + " over " + box->accessibleName().toStdString();
  }

  std::string ClickClear() {
    QTest::mouseClick(w_.SpeedButton1, Qt::LeftButton);
    return "click Clear";
  }

  std::string ClickIntoInput() {
    // The list is a temporary, but the pointer is copied out of it before the statement ends.
    QWidget* input = Pick(Inputs());
    // Anywhere in an edit field; in a box, in its text, not on its button.
    auto* box = qobject_cast<QComboBox*>(input);
    // The line edit's geometry is in the box's coordinates, so its right edge is where the text
    // stops and the button begins.
    const int width = box ? box->lineEdit()->geometry().right() : input->width();
    // x runs from 1 to width - 1 and y from 1 to height - 2, so the point is inside the input. The
    // width must be above 1 and the height above 2, or Below would divide by zero.
    const QPoint at(1 + static_cast<int>(Below(static_cast<std::uint32_t>(width - 1))),
                    1 + static_cast<int>(Below(static_cast<std::uint32_t>(input->height() - 2))));
    const bool twice = Below(6) == 0;
    if (twice) {
      QTest::mouseDClick(input, Qt::LeftButton, Qt::NoModifier, at);
    } else {
      QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, at);
    }
    return std::string(twice ? "double click" : "click") + " into " +
           input->accessibleName().toStdString() + " at " + std::to_string(at.x()) + "," +
           std::to_string(at.y());
  }

  std::string ClickOnPictureOrLabel() {
    // None of the three is an input, so after the click the focus and the white must still be
    // where they were.
    const std::vector<QWidget*> targets = {w_.Image1, w_.Label1, w_.Label2};
    QWidget* target = Pick(targets);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    return "click on " + std::string(target->metaObject()->className());
  }

  // Refers to the window's widgets, so the window must outlive the Monkey.
  const Controls w_;
  std::mt19937 random_;
  std::deque<std::function<std::string()>> pending_;
};

// The offscreen platform says for every list opened that it cannot raise a
// window or grab the keyboard; thousands of those lines would bury a
// failure. Everything else still goes to Qt's previous handler.
class QuietOffscreenPlatform {
 public:
  QuietOffscreenPlatform() { previous_ = qInstallMessageHandler(&Handle); }
  ~QuietOffscreenPlatform() { qInstallMessageHandler(previous_); }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Matched by its beginning, so the rest of the line may differ.
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    previous_(type, context, text);
  }
  // Static because Qt takes a plain function as handler, with no object to go with it.
  static inline QtMessageHandler previous_ = nullptr;
};

class MonkeyTest : public WindowTest {
 protected:
  // The texts the rating reads, after the action.
  QStringList ValueTexts() {
    zmr::qt::CalculatorWindow& w = window();
    const Controls ui(w);
    return {ui.Edit1->text(), ui.Edit2->text(), ui.Edit3->text(), ui.Edit4->text(),
            ui.Edit5->text(), ui.Edit6->text(), ui.Edit7->text(), ui.ComboBox2->currentText()};
  }

  void ExpectOneWhiteInputWithTheFocus(const Monkey& monkey) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(nullptr, focus) << "no widget has the focus";
    QWidget* white = nullptr;
    int whites = 0;
    for (QWidget* input : monkey.Inputs()) {
      // Each input must be either white or the current grey; any other colour fails by the name of
      // the input.
      if (Background(input) == zmr::qt::QColorOf(kWhite)) {
        white = input;
        ++whites;
      } else {
        EXPECT_EQ(zmr::qt::GreyTextColour(), Background(input))
            << input->accessibleName().toStdString();
      }
    }
    // Must end the function here: with no white input the pointer below would be null.
    ASSERT_EQ(1, whites);
    // For a box the focus may be on its inner line edit, so a white parent counts as well.
    EXPECT_TRUE(focus == white || focus->parentWidget() == white)
        << "white: " << white->accessibleName().toStdString()
        << ", focus: " << focus->metaObject()->className() << " "
        << focus->accessibleName().toStdString();
  }

  // Messages and errors recorded from `messagesBefore` and `errorsBefore` on.
  void ExpectWellFormedRecords(qsizetype messagesBefore, qsizetype errorsBefore) {
    zmr::qt::CalculatorWindow& w = window();
    const Controls ui(w);
    const QStringList values = ValueTexts();
    // The state is looked at only if this step added a message, since a half-filled window is
    // normal otherwise.
    if (record_.messages.size() > messagesBefore) {
      for (qsizetype i = messagesBefore; i < record_.messages.size(); ++i) {
        EXPECT_EQ(Utf8(kNoClassMessage), record_.messages[i]);
      }
      // Shown only while the placeholder stands and every value is filled.
      EXPECT_EQ(Utf8(kClassPlaceholder), ui.ComboBox1->currentText());
      for (const QString& value : values) EXPECT_FALSE(value.isEmpty());
    }
    static const QStringList fixedErrors = {"Floating point division by zero.",
                                            "Invalid floating point operation.",
                                            "Floating point overflow."};
    // The anchors and the dot option make the pattern cover the whole error even if the quoted
    // text has a line break. The greedy group runs to the last fitting quote, so '1'2' gives 1'2.
    static const QRegularExpression conversion(
        "\\A'(.*)' is not a valid floating point value\\.\\z",
        QRegularExpression::DotMatchesEverythingOption);
    for (qsizetype i = errorsBefore; i < record_.errors.size(); ++i) {
      const QString& error = record_.errors[i];
      SCOPED_TRACE(error.left(80).toStdString());
      // The error window's text: the message and one full stop.
      EXPECT_TRUE(error.endsWith('.'));
      // A second full stop would mean that one was added to a message that already had its own.
      EXPECT_FALSE(error.endsWith(".."));
      if (fixedErrors.contains(error)) continue;
      const QRegularExpressionMatch match = conversion.match(error);
      // Without a match there is no quoted text to compare, so the check ends here.
      ASSERT_TRUE(match.hasMatch()) << "an error of no known form";
      // The text quoted is one the inputs hold.
      EXPECT_TRUE(values.contains(match.captured(1)))
          << "quoted: " << match.captured(1).left(80).toStdString();
    }
  }
};

TEST_F(MonkeyTest, RandomActionsKeepTheWindowConsistent) {
  const std::uint32_t seed = FromEnvironment("ZMR_MONKEY_SEED", kSeed);
  const int steps = static_cast<int>(FromEnvironment("ZMR_MONKEY_STEPS", kSteps));
  const QuietOffscreenPlatform quiet;
  // Becomes null if the window is destroyed, so a vanished window is reported and not used.
  QPointer<zmr::qt::CalculatorWindow> alive(&window());
  const Controls controls(window());
  Monkey monkey(window(), seed);
  int stepsWithRating = 0;
  // The window's objects once the first lists have been opened; a session
  // must not pile up more (LSan sees no such growth: the window frees them
  // at the end).
  constexpr int kSettled = 1000;
  // -1 means that the baseline was not reached. A run of fewer than 1000 steps skips the
  // comparison at the end.
  qsizetype settledObjects = -1;
  qsizetype settledWindows = -1;
  for (int step = 1; step <= steps; ++step) {
    // The records grow over the whole run, so the counts taken here mark where this step's begin.
    const qsizetype messagesBefore = record_.messages.size();
    const qsizetype errorsBefore = record_.errors.size();
    std::string action;
    {
      // The action has no description until it returns, so a failure inside it is traced by seed
      // and step alone. The trace after this block adds the description.
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
      action = monkey.Act();
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + action);
    // Stops before the state is checked if the action itself failed, for example because no widget
    // had the focus.
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(alive.isNull()) << "the window is gone";
    ASSERT_TRUE(alive->isVisible()) << "the window was closed";
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    ExpectOneWhiteInputWithTheFocus(monkey);
    const QString label = controls.Label1->text();
    EXPECT_TRUE(label.isEmpty() || IsLabelText(label.toStdString()))
        << "label: " << label.toStdString();
    if (!label.isEmpty()) ++stepsWithRating;
    ExpectWellFormedRecords(messagesBefore, errorsBefore);
    // A class name in the box, however it got there, set its coefficients.
    if (const ShipClassRow* row = FindShipClass(controls.ComboBox1->currentText().toStdString())) {
      EXPECT_EQ(row->coefficients, alive->form().coefficients()) << "class " << row->name;
    }
    // An assertion inside a helper ends only the helper. Returning here keeps the report to the
    // first bad step and saves it from thousands of follow-on failures.
    if (HasFailure()) return;
    if (step == kSettled) {
      // Counted after the step's own checks, when no list is open.
      settledObjects = alive->findChildren<QObject*>().size();
      settledWindows = QApplication::topLevelWidgets().size();
    }
  }
  if (settledObjects >= 0) {
    // Exact equality: a single object left behind per list or paste would add up over the
    // remaining steps and show here.
    EXPECT_EQ(settledObjects, alive->findChildren<QObject*>().size()) << "objects under the window";
    EXPECT_EQ(settledWindows, QApplication::topLevelWidgets().size()) << "top-level widgets";
  }
  // The three counts go into the test report, to show how much of the run reached a rating, a
  // message or an error.
  RecordProperty("steps_with_rating", stepsWithRating);
  RecordProperty("messages", static_cast<int>(record_.messages.size()));
  RecordProperty("errors", static_cast<int>(record_.errors.size()));
  // The run reached the interesting states at all.
  if (steps == kSteps && seed == kSeed) {
    EXPECT_GT(stepsWithRating, 0) << "no rating was ever shown";
    EXPECT_FALSE(record_.messages.isEmpty()) << "the no-class message never came";
    EXPECT_FALSE(record_.errors.isEmpty()) << "no error ever came";
  }
}

}  // namespace
}  // namespace zmr::testing
