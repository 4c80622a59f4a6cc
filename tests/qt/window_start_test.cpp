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
#include "model/ship_class_table.h"
#include "qt/application_icon.h"
#include "qt/desktop_colours.h"
#include "qt/picture_box.h"
#include "tests/qt/window_driver.h"

namespace zmr::testing {
namespace {

using StartUp = WindowTest;

TEST_F(StartUp, ClassBoxFocusedAndWhiteEverythingElseGreyAndEmpty) {
  TForm1& w = window();
  const Controls ui(w);
  EXPECT_EQ(ui.ComboBox1, QApplication::focusWidget());
  EXPECT_EQ(kWhite, Background(ui.ComboBox1));
  for (QWidget* input : {static_cast<QWidget*>(ui.ComboBox2), static_cast<QWidget*>(ui.Edit1),
                         static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3),
                         static_cast<QWidget*>(ui.Edit4), static_cast<QWidget*>(ui.Edit5),
                         static_cast<QWidget*>(ui.Edit6), static_cast<QWidget*>(ui.Edit7)}) {
    SCOPED_TRACE(input->accessibleName().toStdString());
    EXPECT_EQ(GreyTextColour(), Background(input));
  }
  EXPECT_EQ(QString("Тип корабля"), ui.ComboBox1->currentText());
  EXPECT_EQ(-1, ui.ComboBox1->currentIndex()) << "the placeholder is no item";
  EXPECT_EQ(-1, ui.ComboBox2->currentIndex());
  EXPECT_EQ(QString(), ui.ComboBox2->currentText());
  for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
    EXPECT_EQ(QString(), edit->text());
  }
  EXPECT_EQ(QString(), ui.Label1->text());
  EXPECT_EQ(ClassCoefficients{}, w.form().coefficients());
  EXPECT_TRUE(record_.messages.isEmpty());
  EXPECT_TRUE(record_.errors.isEmpty());
}

TEST_F(StartUp, ControlsCarryTheirDesignerNames) {
  TForm1& w = window();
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
    const QList<QWidget*> found = w.findChildren<QWidget*>(c.name);
    ASSERT_EQ(1, found.size());
    EXPECT_TRUE(found[0]->inherits(c.kind)) << found[0]->metaObject()->className();
    EXPECT_EQ(&w, found[0]->parentWidget()) << "a control of the window itself";
  }
  EXPECT_EQ(QString("Form1"), w.objectName());
}

TEST_F(StartUp, TheInputsAreBuiltFromTheFormsTable) {
  TForm1& w = window();
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    auto* control = w.findChild<QWidget*>(row.designerName);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height),
              control->geometry());
    EXPECT_EQ(QString::fromUtf8(row.accessibleName), control->accessibleName());
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      EXPECT_EQ(InputKind::Field, row.kind);
      EXPECT_EQ(row.maxLength, edit->maxLength());
    } else {
      auto* box = qobject_cast<QComboBox*>(control);
      ASSERT_NE(nullptr, box);
      EXPECT_EQ(InputKind::Box, row.kind);
      ASSERT_EQ(static_cast<int>(row.items.size()), box->count());
      for (int i = 0; i < box->count(); ++i) {
        const std::string_view item = row.items[static_cast<std::size_t>(i)];
        EXPECT_EQ(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())),
                  box->itemText(i));
      }
    }
  }
}

TEST(ApplicationIcon, IsTheBuiltIn32By32Picture) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  ASSERT_EQ(QSize(32, 32), image.size());
  EXPECT_EQ(0, qAlpha(image.pixel(0, 0))) << "above row 4 all is transparent";
  EXPECT_EQ(0, qAlpha(image.pixel(31, 31))) << "below row 26 too";
  int opaque = 0;
  for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, 20)) == 255;
  EXPECT_GT(opaque, 16) << "the brim crosses row 20";
}

TEST_F(StartUp, GreyIsAMidGreyWhereTheDesktopHasNoColourScheme) {
  // The offscreen platform has none; Qt's own pale 190 grey is not used.
  EXPECT_EQ(QColor(128, 128, 128), GreyTextColour());
}

TEST_F(StartUp, FixedPlaceSizeFrameAndCaption) {
  TForm1& w = window();
  const Controls ui(w);
  EXPECT_EQ(QString("ЗМР калькулятор v1.1.1 m3hd"), w.windowTitle());
  EXPECT_EQ(QPoint(394, 212), w.pos()) << "the outer corner";
  EXPECT_EQ(QSize(196, 317), w.size()) << "the client area";
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "only the hints below, no default buttons";
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_FALSE(flags & button) << std::hex << button;
  }
}

TEST_F(StartUp, ControlsInTheirDesignedPlaces) {
  TForm1& w = window();
  const Controls ui(w);
  struct Place {
    QWidget* control;
    QRect geometry;
    const char* name;
  } const places[] = {
      {ui.Image1, {0, 0, 198, 321}, "Image1"},
      {ui.SpeedButton1, {13, 287, 81, 22}, "SpeedButton1"},
      {ui.SpeedButton2, {105, 287, 81, 22}, "SpeedButton2"},
      {ui.Label1, {10, 255, 176, 24}, "Label1"},
      {ui.Edit1, {138, 38, 48, 22}, "Edit1"},
      {ui.Edit2, {138, 162, 48, 22}, "Edit2"},
      {ui.Edit3, {138, 69, 48, 22}, "Edit3"},
      {ui.Edit4, {138, 99, 48, 22}, "Edit4"},
      {ui.Edit5, {138, 130, 48, 22}, "Edit5"},
      {ui.Edit6, {117, 193, 31, 22}, "Edit6"},
      {ui.Edit7, {154, 193, 31, 22}, "Edit7"},
      {ui.ComboBox1, {10, 6, 176, 24}, "ComboBox1"},
      {ui.ComboBox2, {138, 223, 48, 24}, "ComboBox2"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.geometry, p.control->geometry());
  }
  EXPECT_EQ(QPoint(149, 196), ui.Label2->pos());
  EXPECT_EQ(QString("/"), ui.Label2->text());
  // Inputs above the picture, labels and buttons: later siblings are drawn
  // over earlier ones.
  const QObjectList children = w.children();
  EXPECT_LT(children.indexOf(ui.Image1), children.indexOf(ui.SpeedButton1));
  EXPECT_LT(children.indexOf(ui.Label1), children.indexOf(ui.Edit1));
  EXPECT_LT(children.indexOf(ui.Edit7), children.indexOf(ui.ComboBox1));
}

TEST_F(StartUp, FontsAndColours) {
  TForm1& w = window();
  const Controls ui(w);
  struct Font {
    QWidget* control;
    int pixels;
    bool bold;
    const char* name;
  } const fonts[] = {
      {ui.Edit1, 13, true, "Edit1"},
      {ui.Edit7, 13, true, "Edit7"},
      {ui.ComboBox1, 13, true, "ComboBox1"},
      {ui.ComboBox2, 13, true, "ComboBox2"},
      {ui.SpeedButton1, 13, true, "SpeedButton1"},
      {ui.SpeedButton2, 13, true, "SpeedButton2"},
      {ui.Label2, 13, false, "Label2"},
      {ui.Label1, 19, true, "Label1"},
  };
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.pixels, f.control->font().pixelSize());
    EXPECT_EQ(f.bold, f.control->font().bold());
    EXPECT_TRUE(QFontInfo(f.control->font()).family().contains("Sans"))
        << QFontInfo(f.control->font()).family().toStdString();
  }
  EXPECT_EQ(kNavy, ui.Label1->palette().color(QPalette::WindowText));
  EXPECT_EQ(Qt::AlignHCenter | Qt::AlignTop, ui.Label1->alignment());
  EXPECT_FALSE(ui.Label1->autoFillBackground()) << "transparent over the picture";
}

TEST_F(StartUp, ItemsAndLengthLimits) {
  TForm1& w = window();
  const Controls ui(w);
  ASSERT_EQ(17, ui.ComboBox1->count());
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(QString::fromUtf8(ShipClassTable()[static_cast<std::size_t>(i)].name),
              ui.ComboBox1->itemText(i));
  }
  EXPECT_EQ(QString("Т Галлеон"), ui.ComboBox1->itemText(5)) << "the blank after the first letter";
  EXPECT_EQ(
      (QStringList{"12", "16", "24", "32", "42"}),
      (QStringList{ui.ComboBox2->itemText(0), ui.ComboBox2->itemText(1), ui.ComboBox2->itemText(2),
                   ui.ComboBox2->itemText(3), ui.ComboBox2->itemText(4)}));
  EXPECT_EQ(8, ui.ComboBox1->maxVisibleItems()) << "the class list scrolls";
  EXPECT_EQ(8, ui.ComboBox2->maxVisibleItems()) << "the calibre list shows all five";
  struct Limit {
    QLineEdit* edit;
    int maxLength;
  } const limits[] = {{ui.Edit1, 5}, {ui.Edit3, 5}, {ui.Edit4, 5}, {ui.Edit5, 5},
                      {ui.Edit2, 4}, {ui.Edit6, 3}, {ui.Edit7, 3}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.edit->accessibleName().toStdString());
    EXPECT_EQ(l.maxLength, l.edit->maxLength());
  }
}

TEST_F(StartUp, ButtonsAreFlatAndNeverTakeTheFocus) {
  for (QToolButton* button : {Controls(window()).SpeedButton1, Controls(window()).SpeedButton2}) {
    EXPECT_EQ(Qt::NoFocus, button->focusPolicy());
    EXPECT_TRUE(button->autoRaise()) << "an edge only under the mouse";
  }
  EXPECT_EQ(QString("Очистить"), Controls(window()).SpeedButton1->text());
  EXPECT_EQ(QString("Выход"), Controls(window()).SpeedButton2->text());
}

TEST_F(StartUp, AccessibleNamesFromThePaintedLabels) {
  TForm1& w = window();
  const Controls ui(w);
  struct Name {
    QWidget* control;
    const char* name;
  } const names[] = {
      {ui.ComboBox1, "Тип корабля"},    {ui.Edit1, "Корпус"},
      {ui.Edit3, "Скорость"},           {ui.Edit4, "Маневренность"},
      {ui.Edit5, "Бейдевинд"},          {ui.Edit2, "Трюм"},
      {ui.Edit6, "Команда м/о, слева"}, {ui.Edit7, "Команда м/о, справа"},
      {ui.ComboBox2, "Вооружение"},     {ui.Label1, "Рейтинг"},
      {ui.SpeedButton1, "Очистить"},    {ui.SpeedButton2, "Выход"},
  };
  for (const Name& n : names) EXPECT_EQ(QString::fromUtf8(n.name), n.control->accessibleName());
}

TEST(Picture, DecodedOnceWhenFirstDrawnAndDrawnAtTheTopLeft) {
  int decodes = 0;
  QImage red(4, 4, QImage::Format_RGB888);
  red.fill(Qt::red);
  RecordedMessages record;
  TForm1 w(
      std::make_unique<RecordingMessageWindows>(record), [] { return std::string(","); },
      [&] {
        ++decodes;
        return red;
      });
  EXPECT_EQ(0, decodes) << "nothing decoded before the window is drawn";
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(1, decodes);
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(0, 0)) << "not centred";
  EXPECT_EQ(QColor(Qt::red), shot.pixelColor(3, 3));
  w.grab();
  EXPECT_EQ(1, decodes) << "decoded once";
}

using Exit = WindowTest;

// Runs the event loop as the program does until it ends; `act` runs inside
// it. Returns the loop's exit status, or -1 if the program did not end.
int RunUntilTheProgramEnds(const std::function<void()>& act) {
  QTimer::singleShot(0, act);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(-1); });
  watchdog.start(5000);
  return QApplication::exec();
}

TEST_F(Exit, ExitButtonEndsTheProgramWithoutAQuestion) {
  TForm1& w = window();
  const Controls ui(w);
  ClickInto(ui.Edit1);
  TypeKeys("3000");
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { QTest::mouseClick(ui.SpeedButton2, Qt::LeftButton); }));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(record_.messages.isEmpty());
}

TEST_F(Exit, ACloseRequestFromOutsideEndsTheProgram) {
  TForm1& w = window();
  const Controls ui(w);
  // What the window manager's close request becomes in Qt.
  EXPECT_EQ(0, RunUntilTheProgramEnds([&] { w.windowHandle()->close(); }));
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace zmr::testing
