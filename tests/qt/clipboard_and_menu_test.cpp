// SPDX-License-Identifier: MIT
// What the clipboard brings into a field, the fields' context menu, and
// drops from other programs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <vector>

#include "model/ship_class_table.h"
#include "qt/single_line_field.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

// Opens the input's context menu as a right click does.
QMenu* OpenContextMenu(QWidget* input) {
  // A combo box edits its text in an inner line edit, so the event goes to that part and not to
  // the box around it.
  QLineEdit* edit = TextPart(input);
  const QPoint at(5, 5);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
  // sendEvent returns only when the handler has finished, so the field has to open its menu
  // without waiting for it to close; otherwise the next line would run too late to find it.
  QApplication::sendEvent(edit, &request);
  // Null when no popup is open or the popup is not a QMenu, so callers assert on the result before
  // using it.
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* Item(QMenu* menu, const char* text) {
  // The whole text is compared: a mnemonic's ampersand or a shortcut after a tab would make an
  // item count as not found.
  for (QAction* action : menu->actions()) {
    if (action->text() == QString::fromUtf8(text)) return action;
  }
  return nullptr;
}

using Paste = WindowTest;

TEST_F(Paste, TakesTheFirstLineThenTheLengthLimit) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  struct Case {
    QWidget* input;
    QString clipboard;
    QString pasted;
    const char* why;
  } const cases[] = {
      {ui.Edit1, "3000\n", "3000", "a terminal's line end"},
      {ui.Edit7, "450\r\n", "450", "a spreadsheet's"},
      {ui.Edit2, "12\n34", "12", "not \"12 34\""},
      {ui.Edit6, "123456\n7", "123", "the first line, then the cut to three"},
      {ui.Edit3, "1,5\n", "1,5", "a decimal field"},
      {ui.ComboBox1, "Бриг\n", "Бриг", "the class box's text part"},
  };
  struct Route {
    // The keyboard route ignores its argument and pastes wherever the focus is, so the input has
    // to be clicked before a route runs.
    std::function<void(QWidget*)> paste;
    const char* name;
  } const routes[] = {
      {[](QWidget*) { PressKey(Qt::Key_Insert, Qt::ShiftModifier); }, "Shift+Insert"},
      {[](QWidget* input) {
         QMenu* menu = OpenContextMenu(input);
         // A failed ASSERT leaves only this lambda, not the test; the loop goes on to compare the
         // text and then takes the next case.
         ASSERT_NE(nullptr, menu);
         QAction* paste = Item(menu, MenuText(MenuAction::Paste).data());
         ASSERT_NE(nullptr, paste);
         paste->trigger();
         menu->close();
       },
       "the context menu"},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      QGuiApplication::clipboard()->setText(c.clipboard);
      ClickInto(c.input);
      // The paste has to replace what is there. On the second route Edit1 still holds "3000" from
      // the first, and without the selection the new text would be added to it.
      TextPart(c.input)->selectAll();
      route.paste(c.input);
      EXPECT_EQ(c.pasted, TextPart(c.input)->text());
    }
  }
  // Checked once after both routes: the class box comes last in the table, so its name is the
  // latest one pasted. The name must exist in the class table, as the result is dereferenced
  // directly.
  EXPECT_EQ(FindShipClass("Бриг")->coefficients, w.form().coefficients())
      << "the pasted class was looked up";
}

TEST_F(Paste, DropsFromOtherProgramsAreRefused) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // The drag events keep only a pointer to this data, so it has to outlive every event sent below.
  QMimeData dragged;
  dragged.setText("3000");
  for (QWidget* input :
       {static_cast<QWidget*>(ui.Edit1), static_cast<QWidget*>(ui.Edit5),
        static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.ComboBox2)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    QLineEdit* edit = TextPart(input);
    const QString before = edit->text();
    // For a combo box these are two widgets, the text part and the box around it, and a drop could
    // land on either.
    EXPECT_FALSE(edit->acceptDrops());
    EXPECT_FALSE(input->acceptDrops());
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "the drag is not taken";
    // Sent after the drag enter, the order in which a real drag delivers them, so that a refusal
    // at the first step is not the only thing tested.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(before, edit->text());
  }
}

using ContextMenu = WindowTest;

TEST_F(ContextMenu, SixRussianItemsWithoutRedoOrShortcutsInEveryInput) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  const QStringList items = ItemsOf(MenuOwner::Input);
  for (QWidget* input : {static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.Edit1),
                         static_cast<QWidget*>(ui.Edit3), static_cast<QWidget*>(ui.Edit4),
                         static_cast<QWidget*>(ui.Edit5), static_cast<QWidget*>(ui.Edit2),
                         static_cast<QWidget*>(ui.Edit6), static_cast<QWidget*>(ui.Edit7),
                         static_cast<QWidget*>(ui.ComboBox2)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    QMenu* menu = OpenContextMenu(input);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(items, Show(menu).items);
    // QMenu shows what follows a tab in an action's text as its shortcut, so a tab here would mean
    // a shortcut is displayed.
    for (QAction* action : menu->actions()) EXPECT_FALSE(action->text().contains('\t'));
    // Closed before the next round, or the old menu could still be the active popup when the next
    // one is looked up.
    menu->close();
  }
}

TEST_F(ContextMenu, ItemsAreEnabledAsTheFieldAndClipboardAllow) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // Undo, Cut, Copy, Paste, Delete, Select All.
  struct Case {
    // The cases build on each other and must stay in this order. The "5" put on the clipboard by
    // the second keeps Paste enabled in the third and fourth, and the "12" typed in the third is
    // what the fourth selects.
    std::function<void()> prepare;
    std::vector<bool> enabled;
    const char* why;
  } const cases[] = {
      {[&] { QGuiApplication::clipboard()->clear(); },
       {false, false, false, false, false, false},
       "an empty field and an empty clipboard"},
      {[&] { QGuiApplication::clipboard()->setText("5"); },
       {false, false, false, true, false, false},
       "text on the clipboard"},
      {[&] {
         TypeKeys("12");
         PressKey(Qt::Key_Left);
       },
       {true, false, false, true, false, true},
       "typed text: undo and select all, but no selection"},
      {[&] { ui.Edit1->selectAll(); }, {true, true, true, true, true, true}, "everything selected"},
  };
  // The focus is set once, before the loop, because the third case types into whichever widget has
  // it.
  ClickInto(ui.Edit1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.prepare();
    QMenu* menu = OpenContextMenu(ui.Edit1);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(c.enabled, Show(menu).enabled);
    menu->close();
  }
}

TEST_F(ContextMenu, ItemsDoTheirWork) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit1);
  TypeKeys("123");
  // Opens a fresh menu for each item, so the item's enabled state and its effect follow from the
  // field as the previous step left it.
  auto run = [&](const char* item) {
    QMenu* menu = OpenContextMenu(ui.Edit1);
    ASSERT_NE(nullptr, menu);
    QAction* action = Item(menu, item);
    ASSERT_NE(nullptr, action);
    action->trigger();
    menu->close();
  };
  // Each step needs the one before: Copy and Delete work on this selection, and Undo brings back
  // what Delete removed.
  run(MenuText(MenuAction::SelectAll).data());
  EXPECT_EQ(QString("123"), ui.Edit1->selectedText());
  run(MenuText(MenuAction::Copy).data());
  EXPECT_EQ(QString("123"), QGuiApplication::clipboard()->text());
  run(MenuText(MenuAction::Delete).data());
  EXPECT_EQ(QString(), ui.Edit1->text());
  run(MenuText(MenuAction::Undo).data());
  EXPECT_EQ(QString("123"), ui.Edit1->text());
  // Start 1 and length 2 select "23" of "123", so Cut leaves "1" in the field and puts "23" on the
  // clipboard in place of the copied "123".
  ui.Edit1->setSelection(1, 2);
  run(MenuText(MenuAction::Cut).data());
  EXPECT_EQ(QString("1"), ui.Edit1->text());
  EXPECT_EQ(QString("23"), QGuiApplication::clipboard()->text());
}

}  // namespace
}  // namespace zmr::testing
