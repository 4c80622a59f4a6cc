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

#include "application_icon.h"
#include "application_title.h"
#include "desktop_colours.h"
#include "picture_box.h"
#include "ship_class_table.h"
#include "window_driver.h"

namespace zmr::testing {
namespace {

using StartUp = WindowTest;

// Compares a newly opened form with literal values for focus, colours, texts, geometry, fonts,
// limits and accessible names, and then checks the ways the program ends. The StartUp and Exit
// tests get their window from the shared fixture, already shown and active. The tests of the Form1
// pointer and of the picture build a form of their own, because they watch its construction or its
// first painting. The Exit tests run a real event loop under a time limit, so that the end of the
// program can be read as an exit status.
TEST_F(StartUp, ClassBoxFocusedAndWhiteEverythingElseGreyAndEmpty) {
  TForm1& w = window();
  EXPECT_EQ(w.ComboBox1, QApplication::focusWidget());
  EXPECT_EQ(kWhite, Background(w.ComboBox1));
  // The casts give the braced list a single element type, which the range-for needs to deduce it;
  // the list of fields further down needs none.
  for (QWidget* input : {static_cast<QWidget*>(w.ComboBox2), static_cast<QWidget*>(w.Edit1),
                         static_cast<QWidget*>(w.Edit2), static_cast<QWidget*>(w.Edit3),
                         static_cast<QWidget*>(w.Edit4), static_cast<QWidget*>(w.Edit5),
                         static_cast<QWidget*>(w.Edit6), static_cast<QWidget*>(w.Edit7)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(GrayTextColour(), Background(input));
  }
  EXPECT_EQ(QString("Тип корабля"), w.ComboBox1->currentText());
  EXPECT_EQ(-1, w.ComboBox1->currentIndex()) << "the placeholder is no item";
  EXPECT_EQ(-1, w.ComboBox2->currentIndex());
  EXPECT_EQ(QString(), w.ComboBox2->currentText());
  for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7}) {
    EXPECT_EQ(QString(), edit->text());
  }
  EXPECT_EQ(QString(), w.Label1->text());
  // Before a class is chosen the form's coefficients equal a value-initialised set.
  EXPECT_EQ(ClassCoefficients{}, w.coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(StartUp, ControlsCarryTheirDesignerNames) {
  TForm1& w = window();
  struct Named {
    QWidget* control;
    const char* name;
  } const controls[] = {
      {w.Edit1, "Edit1"},         {w.Edit2, "Edit2"},         {w.Edit3, "Edit3"},
      {w.Edit4, "Edit4"},         {w.Edit5, "Edit5"},         {w.Edit6, "Edit6"},
      {w.Edit7, "Edit7"},         {w.SpeedButton1, "SpeedButton1"}, {w.SpeedButton2, "SpeedButton2"},
      {w.Image1, "Image1"},       {w.ComboBox1, "ComboBox1"}, {w.Label2, "Label2"},
      {w.Label1, "Label1"},       {w.ComboBox2, "ComboBox2"},
  };
  for (const Named& c : controls) {
    SCOPED_TRACE(c.name);
    // findChild searches by object name, so this pins the name each control carries at run time,
    // not just the member that points to it.
    EXPECT_EQ(c.control, w.findChild<QWidget*>(c.name));
  }
  EXPECT_EQ(w.Edit1, w.findChild<QLineEdit*>("Edit1")) << "as Qt's tools look a field up";
  EXPECT_EQ(QString("Form1"), w.objectName());
}

TEST(Form1, IsTheWindowFromTheStartOfItsConstructionToItsDestruction) {
  // Form1 is global: a window left alive by an earlier test would show up here.
  ASSERT_EQ(nullptr, Form1) << "no window yet";
  TForm1* seenWhileConstructing = nullptr;
  {
    // The block ends the window's life before the last check, which needs the destructor to have
    // run.
    RecordedMessages record;
    // The separator callback runs inside the constructor and so can sample Form1 halfway through.
    // If it were not called there, seenWhileConstructing would stay null and the first check below
    // would fail.
    TForm1 window(std::make_unique<RecordingMessageWindows>(record), [&] {
      seenWhileConstructing = Form1;
      return std::string(",");
    });
    EXPECT_EQ(&window, seenWhileConstructing) << "set before the window reads its separator";
    EXPECT_EQ(&window, Form1);
  }
  EXPECT_EQ(nullptr, Form1) << "cleared with the window";
}

TEST(ApplicationIcon, IsTheBuiltIn32By32Picture) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  // An assertion, because the pixel reads below go up to column and row 31 and need an image that
  // large.
  ASSERT_EQ(QSize(32, 32), image.size());
  EXPECT_EQ(0, qAlpha(image.pixel(0, 0))) << "above row 4 all is transparent";
  EXPECT_EQ(0, qAlpha(image.pixel(31, 31))) << "below row 26 too";
  int opaque = 0;
  // Each comparison adds 1 for a fully opaque pixel and 0 for a partly transparent one. Of the 32
  // columns at least 17 must be opaque.
  for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, 20)) == 255;
  EXPECT_GT(opaque, 16) << "the brim crosses row 20";
}

TEST_F(StartUp, GreyIsAMidGreyWhereTheDesktopHasNoColourScheme) {
  // The offscreen platform has none; Qt's own pale 190 grey is not used.
  EXPECT_EQ(QColor(128, 128, 128), GrayTextColour());
}

TEST_F(StartUp, FixedPlaceSizeFrameAndCaption) {
  TForm1& w = window();
  EXPECT_EQ(QString("ЗМР калькулятор v1.1.1 m3hd"), w.windowTitle());
  EXPECT_EQ(QPoint(394, 212), w.pos()) << "the outer corner";
  EXPECT_EQ(QSize(196, 317), w.size()) << "the client area";
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "only the hints below, no default buttons";
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  // The buttons are tested one by one so that a failure names the flag, in hexadecimal as Qt's
  // flag values are usually written.
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_FALSE(flags & button) << std::hex << button;
  }
}

TEST_F(StartUp, ControlsInTheirDesignedPlaces) {
  TForm1& w = window();
  struct Place {
    QWidget* control;
    QRect geometry;
    const char* name;
  } const places[] = {
      {w.Image1, {0, 0, 198, 321}, "Image1"},
      {w.SpeedButton1, {13, 287, 81, 22}, "SpeedButton1"},
      {w.SpeedButton2, {105, 287, 81, 22}, "SpeedButton2"},
      {w.Label1, {10, 255, 176, 24}, "Label1"},
      {w.Edit1, {138, 38, 48, 22}, "Edit1"},
      {w.Edit2, {138, 162, 48, 22}, "Edit2"},
      {w.Edit3, {138, 69, 48, 22}, "Edit3"},
      {w.Edit4, {138, 99, 48, 22}, "Edit4"},
      {w.Edit5, {138, 130, 48, 22}, "Edit5"},
      {w.Edit6, {117, 193, 31, 22}, "Edit6"},
      {w.Edit7, {154, 193, 31, 22}, "Edit7"},
      {w.ComboBox1, {10, 6, 176, 24}, "ComboBox1"},
      {w.ComboBox2, {138, 223, 48, 24}, "ComboBox2"},
  };
  // Rectangles are x, y, width and height relative to the control's parent. Image1, at 198 by 321,
  // is two pixels wider and four taller than the 196 by 317 client area, so its right and bottom
  // edges are cut off.
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.geometry, p.control->geometry());
  }
  EXPECT_EQ(QPoint(149, 196), w.Label2->pos());
  EXPECT_EQ(QString("/"), w.Label2->text());
  // Inputs above the picture, labels and buttons: later siblings are drawn
  // over earlier ones.
  const QObjectList children = w.children();
  // Each check takes one pair to stand for its groups: picture before buttons, labels before
  // fields, fields before boxes. Creating the controls in another order can change what covers
  // what.
  EXPECT_LT(children.indexOf(w.Image1), children.indexOf(w.SpeedButton1));
  EXPECT_LT(children.indexOf(w.Label1), children.indexOf(w.Edit1));
  EXPECT_LT(children.indexOf(w.Edit7), children.indexOf(w.ComboBox1));
}

TEST_F(StartUp, FontsAndColours) {
  TForm1& w = window();
  struct Font {
    QWidget* control;
    int pixels;
    bool bold;
    const char* name;
  } const fonts[] = {
      {w.Edit1, 13, true, "Edit1"},       {w.Edit7, 13, true, "Edit7"},
      {w.ComboBox1, 13, true, "ComboBox1"}, {w.ComboBox2, 13, true, "ComboBox2"},
      {w.SpeedButton1, 13, true, "SpeedButton1"}, {w.SpeedButton2, 13, true, "SpeedButton2"},
      {w.Label2, 13, false, "Label2"},    {w.Label1, 19, true, "Label1"},
  };
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.name);
    // pixelSize() is -1 for a font sized in points, so the fonts have to be set in pixels.
    EXPECT_EQ(f.pixels, f.control->font().pixelSize());
    EXPECT_EQ(f.bold, f.control->font().bold());
    // QFontInfo tells which font was really matched, while font() alone gives only the one asked
    // for.
    EXPECT_TRUE(QFontInfo(f.control->font()).family().contains("Sans")) << QFontInfo(f.control->font()).family().toStdString();
  }
  EXPECT_EQ(kNavy, w.Label1->palette().color(QPalette::WindowText));
  EXPECT_EQ(Qt::AlignHCenter | Qt::AlignTop, w.Label1->alignment());
  EXPECT_FALSE(w.Label1->autoFillBackground()) << "transparent over the picture";
}

TEST_F(StartUp, ItemsAndLengthLimits) {
  TForm1& w = window();
  // The loop below uses each row number as an index into the class table too, so a wrong count
  // stops the test first.
  ASSERT_EQ(17, w.ComboBox1->count());
  for (int i = 0; i < 17; ++i) {
    // Row i of the box must be entry i of the table; reordering one without the other fails here.
    EXPECT_EQ(QString::fromUtf8(ShipClassTable()[static_cast<std::size_t>(i)].name), w.ComboBox1->itemText(i));
  }
  EXPECT_EQ(QString("Т Галлеон"), w.ComboBox1->itemText(5)) << "the blank after the first letter";
  // The outer parentheses keep the preprocessor from taking the commas inside the braces for macro
  // argument separators.
  EXPECT_EQ((QStringList{"12", "16", "24", "32", "42"}),
            (QStringList{w.ComboBox2->itemText(0), w.ComboBox2->itemText(1), w.ComboBox2->itemText(2),
                         w.ComboBox2->itemText(3), w.ComboBox2->itemText(4)}));
  EXPECT_EQ(8, w.ComboBox1->maxVisibleItems()) << "the class list scrolls";
  EXPECT_EQ(8, w.ComboBox2->maxVisibleItems()) << "the calibre list shows all five";
  struct Limit {
    QLineEdit* edit;
    int maxLength;
  } const limits[] = {{w.Edit1, 5}, {w.Edit3, 5}, {w.Edit4, 5}, {w.Edit5, 5},
                      {w.Edit2, 4}, {w.Edit6, 3}, {w.Edit7, 3}};
  // The limit counts every character, the decimal mark included: in a field of 5, a number with a
  // mark has room for four digits.
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.edit->accessibleName().toStdString());
    EXPECT_EQ(l.maxLength, l.edit->maxLength());
  }
}

TEST_F(StartUp, ButtonsAreFlatAndNeverTakeTheFocus) {
  for (QToolButton* button : {window().SpeedButton1, window().SpeedButton2}) {
    // With Qt::NoFocus neither Tab nor a click moves the focus to a button, so it stays in the
    // input the user was in.
    EXPECT_EQ(Qt::NoFocus, button->focusPolicy());
    EXPECT_TRUE(button->autoRaise()) << "an edge only under the mouse";
  }
  EXPECT_EQ(QString("Очистить"), window().SpeedButton1->text());
  EXPECT_EQ(QString("Выход"), window().SpeedButton2->text());
}

TEST_F(StartUp, AccessibleNamesFromThePaintedLabels) {
  TForm1& w = window();
  struct Name {
    QWidget* control;
    const char* name;
  } const names[] = {
      {w.ComboBox1, "Тип корабля"}, {w.Edit1, "Корпус"},        {w.Edit3, "Скорость"},
      {w.Edit4, "Маневренность"}, {w.Edit5, "Бейдевинд"},       {w.Edit2, "Трюм"},
      {w.Edit6, "Команда м/о, слева"}, {w.Edit7, "Команда м/о, справа"},
      {w.ComboBox2, "Вооружение"}, {w.Label1, "Рейтинг"},       {w.SpeedButton1, "Очистить"},
      {w.SpeedButton2, "Выход"},
  };
  // No trace is set, since a failure prints the expected name and that identifies the row.
  for (const Name& n : names) EXPECT_EQ(QString::fromUtf8(n.name), n.control->accessibleName());
}

TEST(Picture, DecodedOnceWhenFirstDrawnAndDrawnAtTheTopLeft) {
  int decodes = 0;
  // Far smaller than the form, so a centred picture would leave the sampled corner pixels in
  // another colour.
  QImage red(4, 4, QImage::Format_RGB888);
  red.fill(Qt::red);
  RecordedMessages record;
  // The third argument supplies the picture and counts how often it is asked for. It captures
  // decodes and red by reference, so both are declared before the window and outlive it.
  TForm1 w(std::make_unique<RecordingMessageWindows>(record), [] { return std::string(","); },
           [&] { ++decodes; return red; });
  EXPECT_EQ(0, decodes) << "nothing decoded before the window is drawn";
  // grab() paints the form into a pixmap although it was never shown, which forces the first
  // drawing.
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(1, decodes);
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(0, 0)) << "not centred";
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(3, 3));
  // A second painting, which has to reuse the picture already decoded.
  w.grab();
  EXPECT_EQ(1, decodes) << "decoded once";
}

using Exit = WindowTest;

// Runs the event loop as the program does until it ends; `act` runs inside
// it. Returns the loop's exit status, or -1 if the program did not end.
int RunUntilTheProgramEnds(const std::function<void()>& act) {
  // A zero timer fires only once the loop is running. Called before exec(), act could ask for an
  // exit that Qt ignores, as no loop would be there to end.
  QTimer::singleShot(0, act);
  // Being local, the timer is destroyed on return and cannot end a later test's loop.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(-1); });
  watchdog.start(5000);
  return QApplication::exec();
}

TEST_F(Exit, ExitButtonEndsTheProgramWithoutAQuestion) {
  TForm1& w = window();
  // A typed value gives the form something to lose, the case in which a question would be
  // likeliest.
  ClickInto(w.Edit1);
  TypeKeys("3000");
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { QTest::mouseClick(w.SpeedButton2, Qt::LeftButton); }));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(Exit, ACloseRequestFromOutsideEndsTheProgram) {
  TForm1& w = window();
  // What the window manager's close request becomes in Qt.
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { w.windowHandle()->close(); }));
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace zmr::testing
