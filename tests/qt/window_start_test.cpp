// SPDX-License-Identifier: MIT
// The window as it stands after start-up: place, frame, controls, texts.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "form/application_title.h"
#include "form/input_table.h"
#include "form/window_layout.h"
#include "model/ship_class_table.h"
#include "qt/application_icon.h"
#include "qt/desktop_colours.h"
#include "qt/picture_box.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

using StartUp = WindowTest;

// Opens the window and compares it with the form's tables and constants: names, geometry, texts,
// fonts, colours, list rows and window flags. Most tests change nothing and read the widgets
// through Qt's own accessors. The Picture test builds a window of its own with a counting picture
// source, to see when decoding happens. The Exit tests run the real event loop, because ending the
// program can be observed there as the loop's exit status.
TEST_F(StartUp, ClassBoxFocusedAndWhiteEverythingElseGreyAndEmpty) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  EXPECT_EQ(ui.ComboBox1, QApplication::focusWidget());
  EXPECT_EQ(zmr::qt::QColorOf(kWhite), Background(ui.ComboBox1));
  for (QWidget* input : {static_cast<QWidget*>(ui.ComboBox2), static_cast<QWidget*>(ui.Edit1),
                         static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3),
                         static_cast<QWidget*>(ui.Edit4), static_cast<QWidget*>(ui.Edit5),
                         static_cast<QWidget*>(ui.Edit6), static_cast<QWidget*>(ui.Edit7)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(zmr::qt::GreyTextColour(), Background(input));
  }
  EXPECT_EQ(QString("Тип корабля"), ui.ComboBox1->currentText());
  // The box shows a text while no row is chosen, so the current text alone does not tell whether a
  // class was picked.
  EXPECT_EQ(-1, ui.ComboBox1->currentIndex()) << "the placeholder is no item";
  EXPECT_EQ(-1, ui.ComboBox2->currentIndex());
  EXPECT_EQ(QString(), ui.ComboBox2->currentText());
  for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
    EXPECT_EQ(QString(), edit->text());
  }
  EXPECT_EQ(QString(), ui.Label1->text());
  // With no class chosen the form's coefficients equal a value-initialised set.
  EXPECT_EQ(ClassCoefficients{}, w.form().coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(StartUp, ControlsCarryTheirDesignerNames) {
  zmr::qt::CalculatorWindow& w = window();
  // Each name once, on a control of its kind: the 14 controls of the design.
  const struct {
    const char* name;
    const char* kind;
  } controls[] = {
      {"Edit1", "QLineEdit"}, {"Edit2", "QLineEdit"},          {"Edit3", "QLineEdit"},
      {"Edit4", "QLineEdit"}, {"Edit5", "QLineEdit"},          {"Edit6", "QLineEdit"},
      {"Edit7", "QLineEdit"}, {"SpeedButton1", "QToolButton"}, {"SpeedButton2", "QToolButton"},
      {"Image1", "QWidget"},  {"ComboBox1", "QComboBox"},      {"Label2", "QLabel"},
      {"Label1", "QLabel"},   {"ComboBox2", "QComboBox"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    // The search takes in nested children and asks for plain QWidgets, so a second object of the
    // same name is counted whatever its kind or depth.
    const QList<QWidget*> found = w.findChildren<QWidget*>(c.name);
    ASSERT_EQ(1, found.size());
    // Accepts subclasses, so a control may be a class derived from the Qt one named here.
    EXPECT_TRUE(found[0]->inherits(c.kind)) << found[0]->metaObject()->className();
    EXPECT_EQ(&w, found[0]->parentWidget()) << "a control of the window itself";
  }
  EXPECT_EQ(QString("Form1"), w.objectName());
}

// Goes from table to window: a row without a control fails, and so does a control that departs
// from its row in place, accessible name, length limit or items.
TEST_F(StartUp, TheInputsAreBuiltFromTheFormsTable) {
  zmr::qt::CalculatorWindow& w = window();
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    auto* control = w.findChild<QWidget*>(row.designerName);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height),
              control->geometry());
    EXPECT_EQ(QString::fromUtf8(row.accessibleName), control->accessibleName());
    // The widget's actual type picks the branch, and the row's kind must then agree with it. A row
    // marked Box that was built as a line edit fails on the kind.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      EXPECT_EQ(InputKind::Field, row.kind);
      EXPECT_EQ(row.maxLength, edit->maxLength());
    } else {
      auto* box = qobject_cast<QComboBox*>(control);
      ASSERT_NE(nullptr, box);
      EXPECT_EQ(InputKind::Box, row.kind);
      // Fatal because the loop below uses the box's count to index the row's items; a box with
      // more items would read past their end.
      ASSERT_EQ(static_cast<int>(row.items.size()), box->count());
      for (int i = 0; i < box->count(); ++i) {
        const std::string_view item = row.items[static_cast<std::size_t>(i)];
        EXPECT_EQ(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())),
                  box->itemText(i));
      }
    }
  }
}

// Uses no window, but turning the icon into a pixmap still needs the running QApplication.
TEST(ApplicationIcon, IsTheBuiltIn32By32Picture) {
  const QIcon icon = zmr::qt::ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  ASSERT_EQ(QSize(32, 32), image.size());
  EXPECT_EQ(0, qAlpha(image.pixel(0, 0))) << "above row 4 all is transparent";
  EXPECT_EQ(0, qAlpha(image.pixel(31, 31))) << "below row 26 too";
  int opaque = 0;
  // The comparison is made first and adds 1 or 0, so this counts the fully opaque pixels of the
  // row. More than half of the 32 are needed, that is 17 or more.
  for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, 20)) == 255;
  EXPECT_GT(opaque, 16) << "the brim crosses row 20";
}

// The first test compares backgrounds with GreyTextColour() itself and would follow it to another
// colour; the value is pinned here.
TEST_F(StartUp, GreyIsAMidGreyWhereTheDesktopHasNoColourScheme) {
  // The offscreen platform has none; Qt's own pale 190 grey is not used.
  EXPECT_EQ(QColor(128, 128, 128), zmr::qt::GreyTextColour());
}

TEST_F(StartUp, FixedPlaceSizeFrameAndCaption) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  EXPECT_EQ(QString::fromUtf8(kWindowCaption), w.windowTitle());
  // For a top-level window Qt's pos() includes the frame while size() leaves it out, so the two
  // lines measure different rectangles.
  EXPECT_EQ(QPoint(kWindowPlace.x, kWindowPlace.y), w.pos()) << "the outer corner";
  EXPECT_EQ(QSize(kClientSize.width, kClientSize.height), w.size()) << "the client area";
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "only the hints below, no default buttons";
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    // Printed in hexadecimal, the form in which Qt's flag values can be looked up.
    EXPECT_FALSE(flags & button) << std::hex << button;
  }
}

// Passes the length along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The form's rectangles hold a width and a height, which is also what QRect's four-number
// constructor takes, not a right and bottom edge.
QRect Geometry(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

// Covers the controls that take no input. Three rows are treated apart: the slash has no fixed
// size, the rating's text is left out, and the picture has no font to check.
TEST_F(StartUp, TheOtherControlsAreBuiltFromTheFormsTable) {
  zmr::qt::CalculatorWindow& w = window();
  for (const FixedControlRow& row : FixedControlTable()) {
    SCOPED_TRACE(row.designerName);
    auto* control = w.findChild<QWidget*>(row.designerName);
    ASSERT_NE(nullptr, control);
    if (row.control == FixedControl::Slash) {
      EXPECT_EQ(QPoint(row.rect.left, row.rect.top), control->pos()) << "as large as its text";
    } else {
      EXPECT_EQ(Geometry(row.rect), control->geometry());
    }
    // The rating label fails this condition and then the button cast as well, so its text is not
    // compared here; the first test expects it to be empty at start.
    if (auto* label = qobject_cast<QLabel*>(control);
        label && row.control != FixedControl::Rating) {
      EXPECT_EQ(Utf8(row.text), label->text());
    } else if (auto* button = qobject_cast<QToolButton*>(control)) {
      EXPECT_EQ(Utf8(row.text), button->text());
    }
    if (row.control != FixedControl::Picture) {
      EXPECT_EQ(row.font.pixelHeight, control->font().pixelSize());
      EXPECT_EQ(row.font.bold, control->font().bold());
    }
    if (row.role != AccessibleRole::None) {
      EXPECT_EQ(QString::fromUtf8(row.accessibleName), control->accessibleName());
    }
  }
  // Inputs above the picture, labels and buttons: later siblings are drawn
  // over earlier ones.
  const Controls ui(w);
  // The order of a widget's child list is its stacking order, so a smaller index means further
  // down. Creating the controls in another order would change what covers what.
  const QObjectList children = w.children();
  EXPECT_LT(children.indexOf(ui.Image1), children.indexOf(ui.SpeedButton1));
  EXPECT_LT(children.indexOf(ui.Label1), children.indexOf(ui.Edit1));
  EXPECT_LT(children.indexOf(ui.Edit7), children.indexOf(ui.ComboBox1));
}

TEST_F(StartUp, FontsAndColours) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    // Dereferenced unchecked; the test of the inputs' table is the one that reports a missing
    // control.
    const QFont font = w.findChild<QWidget*>(row.designerName)->font();
    EXPECT_EQ(kInputFont.pixelHeight, font.pixelSize());
    EXPECT_EQ(kInputFont.bold, font.bold());
  }
  EXPECT_EQ(kWindowFont.pixelHeight, w.font().pixelSize()) << "the window's own";
  for (QWidget* control : {static_cast<QWidget*>(&w), static_cast<QWidget*>(ui.Edit1),
                           static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.Label2)}) {
    // QFontInfo tells the font Qt really uses, while font() would just repeat the request, even if
    // that family were not installed.
    EXPECT_TRUE(QFontInfo(control->font()).family().contains("Sans"))
        << QFontInfo(control->font()).family().toStdString();
  }
  EXPECT_EQ(zmr::qt::QColorOf(kNavy), ui.Label1->palette().color(QPalette::WindowText));
  EXPECT_EQ(Qt::AlignHCenter | Qt::AlignTop, ui.Label1->alignment());
  EXPECT_FALSE(ui.Label1->autoFillBackground()) << "transparent over the picture";
}

TEST_F(StartUp, ItemsAndListRows) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // Fatal, since the loop indexes the class table and the box by the same 17 rows.
  ASSERT_EQ(17, ui.ComboBox1->count());
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(QString::fromUtf8(ShipClassTable()[static_cast<std::size_t>(i)].name),
              ui.ComboBox1->itemText(i));
  }
  EXPECT_EQ(QString("Т Галлеон"), ui.ComboBox1->itemText(5)) << "the blank after the first letter";
  // The extra parentheses keep the macro from splitting the braced lists at their commas.
  EXPECT_EQ(
      (QStringList{"12", "16", "24", "32", "42"}),
      (QStringList{ui.ComboBox2->itemText(0), ui.ComboBox2->itemText(1), ui.ComboBox2->itemText(2),
                   ui.ComboBox2->itemText(3), ui.ComboBox2->itemText(4)}));
  for (QComboBox* box : {ui.ComboBox1, ui.ComboBox2}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(kListRows, box->maxVisibleItems());
    for (int i = 0; i < box->count(); ++i) {
      // Width 0 leaves the row's width open; the height is what the item fixes.
      EXPECT_EQ(QSize(0, kListItemHeight), box->itemData(i, Qt::SizeHintRole).toSize());
    }
  }
  // Together these two hold the list height between the two counts: at least 5 rows for the
  // calibres and fewer than 17 for the classes.
  EXPECT_GT(ui.ComboBox1->count(), kListRows) << "the class list scrolls";
  EXPECT_LE(ui.ComboBox2->count(), kListRows) << "the calibre list shows all";
}

// A click on a button thus leaves the focus in the input where the person was typing.
TEST_F(StartUp, ButtonsAreFlatAndNeverTakeTheFocus) {
  for (QToolButton* button : {Controls(window()).SpeedButton1, Controls(window()).SpeedButton2}) {
    EXPECT_EQ(Qt::NoFocus, button->focusPolicy());
    EXPECT_TRUE(button->autoRaise()) << "an edge only under the mouse";
  }
}

// The window takes an optional third argument, a function that supplies the picture. A 4 by 4 red
// image stands in for it, small enough to show where it is placed.
TEST(Picture, DecodedOnceWhenFirstDrawnAndDrawnAtTheTopLeft) {
  int decodes = 0;
  QImage red(4, 4, QImage::Format_RGB888);
  red.fill(Qt::red);
  RecordedMessages record;
  zmr::qt::CalculatorWindow w(
      std::make_unique<RecordingMessageWindows>(record), [] { return std::string(","); },
      [&] {
        // The counter is the test's evidence: 0 after construction, 1 after the first drawing and
        // still 1 after the second.
        ++decodes;
        return red;
      });
  EXPECT_EQ(0, decodes) << "nothing decoded before the window is drawn";
  // grab() draws the window although it was never shown, which is enough to ask for the picture.
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(1, decodes);
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(0, 0)) << "not centred";
  // The opposite corner of the 4 by 4 image. With (0, 0) red as well, the picture starts at the
  // corner and is not shrunk.
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(3, 3));
  w.grab();
  EXPECT_EQ(1, decodes) << "decoded once";
}

using Exit = WindowTest;

// Runs the event loop as the program does until it ends; `act` runs inside
// it. Returns the loop's exit status, or -1 if the program did not end.
int RunUntilTheProgramEnds(const std::function<void()>& act) {
  // Queued rather than called, so it runs once exec() has started; a request to quit made before
  // the loop runs would have no effect.
  QTimer::singleShot(0, act);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // Exit status -1 marks a program that was still running after 5 seconds, so a failed exit gives
  // a failed comparison with 0 instead of a hanging test.
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(-1); });
  watchdog.start(5000);
  // The watchdog is local and stops on return, so it cannot end the loop of a later test.
  return QApplication::exec();
}

// A value is typed first, so that there is input to lose and a question, if one were asked, would
// show up in the record.
TEST_F(Exit, ExitButtonEndsTheProgramWithoutAQuestion) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit1);
  TypeKeys("3000");
  // Status 0 tells a regular end from the watchdog's -1.
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { QTest::mouseClick(ui.SpeedButton2, Qt::LeftButton); }));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(record_.messages.isEmpty());
}

// Closes the native window instead of the widget, so the request takes the path of a platform
// event and passes by the exit button.
TEST_F(Exit, ACloseRequestFromOutsideEndsTheProgram) {
  zmr::qt::CalculatorWindow& w = window();
  const Controls ui(w);
  // What the window manager's close request becomes in Qt.
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { w.windowHandle()->close(); }));
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace zmr::testing
