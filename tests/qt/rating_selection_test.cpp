// SPDX-License-Identifier: MIT
// The rating can be selected and copied, and nothing else about the label
// changes: its pixels, the focus, the inputs' colours, its name for screen
// readers.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <vector>

#include "qt/desktop_colours.h"
#include "qt/selectable_label.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

// The cast is to a reference, so a Label1 of another class throws std::bad_cast and the test fails
// at once, with no null to check for.
zmr::qt::SelectableLabel& Rating(zmr::qt::CalculatorWindow& w) {
  return dynamic_cast<zmr::qt::SelectableLabel&>(*Controls(w).Label1);
}

// The first worked example typed; the calibre box keeps the focus.
void ShowFirstRating(zmr::qt::CalculatorWindow& w) {
  const Controls ui(w);
  // The class comes before the values: with every value filled and no class chosen, a run of the
  // rating opens a message.
  ChooseWithMouse(ui.ComboBox1, ui.ComboBox1->findText("Фрегат"));
  FillValues(w, kWorkedExamples[0]);
  // A failed ASSERT leaves only this helper; the calling test runs on, so its later failures may
  // merely follow from this one.
  ASSERT_EQ(QString("122.60"), ui.Label1->text());
  ASSERT_EQ(ui.ComboBox2, QApplication::focusWidget());
}

// The calibre box white and focused, the eight other inputs grey.
void ExpectFocusUnmoved(zmr::qt::CalculatorWindow& w) {
  const Controls ui(w);
  EXPECT_EQ(ui.ComboBox2, QApplication::focusWidget());
  // The casts give the braced list one element type, without which the loop does not compile.
  for (QWidget* input : {static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.ComboBox2),
                         static_cast<QWidget*>(ui.Edit1), static_cast<QWidget*>(ui.Edit2),
                         static_cast<QWidget*>(ui.Edit3), static_cast<QWidget*>(ui.Edit4),
                         static_cast<QWidget*>(ui.Edit5), static_cast<QWidget*>(ui.Edit6),
                         static_cast<QWidget*>(ui.Edit7)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(input == ui.ComboBox2 ? zmr::qt::QColorOf(kWhite) : zmr::qt::GreyTextColour(),
              Background(input));
  }
}

// The event is delivered before sendEvent returns, so the menu it opens is already the active
// popup. With no popup, or one that is not a QMenu, the result is null, which callers assert on.
QMenu* OpenMenu(QLabel* label) {
  const QPoint at(label->width() / 2, 5);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
  QApplication::sendEvent(label, &request);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Finds the item by its exact text, given in UTF-8. A text that matches no item triggers nothing
// and reports nothing; only the caller's next expectation shows it.
void Choose(QLabel* label, const char* item) {
  QMenu* menu = OpenMenu(label);
  ASSERT_NE(nullptr, menu);
  for (QAction* action : menu->actions()) {
    if (action->text() == QString::fromUtf8(item)) action->trigger();
  }
  // Triggering an action from code does not close its menu, and an open one would still be the
  // active popup at the next OpenMenu.
  menu->close();
}

TEST(SelectableLabel, DrawnAsThePlainLabel) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"122.60", "a rating"},
      {"-5.00", "a negative one"},
      {" 5.1E+0037", "the exponent form with its leading blank"},
      {"1329227995784915872903807060280344575.00",
       "wider than the label: centred, cut at both ends"},
      {"", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QLabel plain;
    zmr::qt::SelectableLabel selectable(nullptr);
    for (QLabel* label : {&plain, static_cast<QLabel*>(&selectable)}) {
      // Both labels get the same size, font, alignment and text, so a difference between the
      // images can only come from the painting. The font is set in pixels, not points, so its size
      // does not follow the screen's resolution.
      label->resize(176, 24);
      QFont font = label->font();
      font.setPixelSize(19);
      font.setBold(true);
      label->setFont(font);
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      label->setText(QString::fromUtf8(c.text));
    }
    // Compared before SelectAll, since the highlight changes the pixels.
    EXPECT_EQ(plain.grab().toImage(), selectable.grab().toImage());
    selectable.SelectAll();
    EXPECT_EQ(QString::fromUtf8(c.text), selectable.SelectedText());
    // An empty text has nothing to highlight, so its images need not differ.
    if (c.text[0] != '\0') {
      EXPECT_NE(plain.grab().toImage(), selectable.grab().toImage()) << "the selection shows";
    }
  }
}

using RatingSelection = WindowTest;

TEST_F(RatingSelection, DoubleClickSelectsTheWholeRatingAndMovesNoFocus) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ShowFirstRating(w);
  QTest::mouseDClick(ui.Label1, Qt::LeftButton, Qt::NoModifier, QPoint(ui.Label1->width() / 2, 10));
  EXPECT_EQ(QString("122.60"), Rating(w).SelectedText());
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Only some platforms, such as X11, keep a selection clipboard; elsewhere this check is skipped.
  if (clipboard->supportsSelection()) {
    EXPECT_EQ(QString("122.60"), clipboard->text(QClipboard::Selection))
        << "for a middle click elsewhere";
  }
  ExpectFocusUnmoved(w);
  EXPECT_EQ(Qt::NoFocus, ui.Label1->focusPolicy()) << "Tab passes it by";
  EXPECT_EQ(QString("Рейтинг"), ui.Label1->accessibleName());
  EXPECT_EQ(QString("122.60"), ui.Label1->accessibleDescription());
}

TEST_F(RatingSelection, ADragSelectsPartAClickNothing) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ShowFirstRating(w);
  const QFontMetrics metrics(ui.Label1->font());
  // Where the centred text starts: half of the width it leaves free. In a label 176 wide, a text
  // 60 wide would start at (176 - 60) / 2 = 58.
  const int left = (ui.Label1->width() - metrics.horizontalAdvance("122.60")) / 2;
  // The press lands left of the text, so the selection starts at the first character; the release
  // at the boundary after "122" ends it there, before the point.
  QTest::mousePress(ui.Label1, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
  QTest::mouseMove(ui.Label1, QPoint(left + metrics.horizontalAdvance("122"), 10));
  QTest::mouseRelease(ui.Label1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(left + metrics.horizontalAdvance("122"), 10));
  EXPECT_EQ(QString("122"), Rating(w).SelectedText());
  // Press and release at one spot span no characters, which also drops the "122" selected before.
  QTest::mouseClick(ui.Label1, Qt::LeftButton, Qt::NoModifier, QPoint(left, 10));
  EXPECT_EQ(QString(), Rating(w).SelectedText());
  ExpectFocusUnmoved(w);
}

TEST_F(RatingSelection, ContextMenuInRussianCopiesAndSelectsAll) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ShowFirstRating(w);
  const QStringList items = ItemsOf(MenuOwner::Rating);
  struct Case {
    std::function<void()> prepare;
    std::vector<bool> enabled;  // Copy, Select All
    const char* why;
  } const cases[] = {
      {[] {}, {false, true}, "a rating, nothing selected"},
      {[&] { Rating(w).SelectAll(); }, {true, true}, "the rating selected"},
      {[&] { ui.Label1->clear(); }, {false, false}, "no rating"},
  };
  // The cases share one window and their order counts: the first needs the label as yet
  // unselected, and the last empties it, taking the second's selection along.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.prepare();
    QMenu* menu = OpenMenu(ui.Label1);
    ASSERT_NE(nullptr, menu);
    const Shown shown = Show(menu);
    EXPECT_EQ(items, shown.items);
    EXPECT_EQ(c.enabled, shown.enabled);
    for (QAction* action : menu->actions()) EXPECT_TRUE(action->shortcut().isEmpty());
    menu->close();
  }
  // The last case left the label empty, and Select All is disabled without a text.
  ui.Label1->setText("122.60");
  // A known text in the clipboard shows whether Select All writes to it.
  QGuiApplication::clipboard()->setText("before");
  Choose(ui.Label1, MenuText(MenuAction::SelectAll).data());
  EXPECT_EQ(QString("122.60"), Rating(w).SelectedText());
  EXPECT_EQ(QString("before"), QGuiApplication::clipboard()->text()) << "selecting copies nothing";
  // Copy works on the selection the previous Choose left, so opening and closing the menu again
  // must not drop it.
  Choose(ui.Label1, MenuText(MenuAction::Copy).data());
  EXPECT_EQ(QString("122.60"), QGuiApplication::clipboard()->text());
  ExpectFocusUnmoved(w);
}

TEST_F(RatingSelection, ANewRatingDropsTheSelection) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ShowFirstRating(w);
  Rating(w).SelectAll();
  // The calibre box still has the focus, so Down moves it on from 24 and the form rates again.
  PressKey(Qt::Key_Down);  // calibre 32
  // Had the rating stayed the same, the check below would say nothing about a new one.
  ASSERT_NE(QString("122.60"), ui.Label1->text());
  EXPECT_EQ(QString(), Rating(w).SelectedText());
}

}  // namespace
}  // namespace zmr::testing
