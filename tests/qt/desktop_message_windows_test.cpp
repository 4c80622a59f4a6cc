// SPDX-License-Identifier: MIT
// The real message and error windows, answered from a timer so that no test
// waits for a person.
#include "qt/desktop_message_windows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "form/window_layout.h"
#include "tests/qt/qt_test_environment.h"

namespace zmr::testing {
namespace {

class DesktopMessageWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint);
    main_.setFixedSize(kClientSize.width, kClientSize.height);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
  }

  // Runs `inspect` on the open box, then closes it with `key`.
  void WhileOpen(const std::function<void(QMessageBox&)>& inspect, Qt::Key key = Qt::Key_Return) {
    seen_ = false;
    QTimer::singleShot(0, [this, inspect, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      seen_ = true;
      inspect(*box);
      QTest::keyClick(box, key);
    });
  }

  QWidget main_;
  bool seen_ = false;
};

TEST_F(DesktopMessageWindowsTest, MessageWindow) {
  zmr::qt::DesktopMessageWindows windows(&main_);
  WhileOpen(
      [this](QMessageBox& box) {
        EXPECT_EQ(QString("ZMR calculate"), box.windowTitle());
        EXPECT_EQ(QString("Не вбран тип корабля"), box.text()) << "no full stop added";
        EXPECT_EQ(QMessageBox::NoIcon, box.icon());
        ASSERT_EQ(1, box.buttons().size());
        EXPECT_EQ(box.button(QMessageBox::Ok), box.defaultButton());
        EXPECT_EQ(box.button(QMessageBox::Ok), box.escapeButton());
        EXPECT_EQ(Qt::ApplicationModal, box.windowModality()) << "the main window takes no input";
        EXPECT_FALSE(main_.windowFlags() & Qt::WindowStaysOnTopHint) << "the box shows in front";
        EXPECT_TRUE(main_.isVisible()) << "the flag changed without hiding the window";
        const QPoint centre = box.screen()->geometry().center();
        // Within the frame's width: the box's frame is only estimated before it
        // is mapped (exact under openbox, off by the offscreen frame here).
        EXPECT_LE((box.frameGeometry().center() - centre).manhattanLength(), 4)
            << "centred on the screen";
        // Sized to its text alone the box was 183 pixels wide, and openbox
        // showed its title as "ZMR… ulate".
        EXPECT_GE(box.width(), zmr::qt::MessageWindowMinimumWidth(box.windowTitle()));
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100)
            << "room for the title and the title bar's icon and buttons";
      },
      Qt::Key_Escape);
  windows.ShowMessage("Не вбран тип корабля");
  EXPECT_TRUE(seen_);
  EXPECT_TRUE(main_.windowFlags() & Qt::WindowStaysOnTopHint) << "on top again afterwards";
  EXPECT_TRUE(main_.isVisible());
}

// The text comes whole from the form, which has applied the full stop rule
// (tests/form): the window adds nothing and drops nothing.
TEST_F(DesktopMessageWindowsTest, ErrorWindowShowsItsTextWithTheErrorIcon) {
  zmr::qt::DesktopMessageWindows windows(&main_);
  for (const QString text : {"'x' is not a valid floating point value.", "quoted 'x'", "Ошибка."}) {
    SCOPED_TRACE(text.toStdString());
    WhileOpen([&](QMessageBox& box) {
      EXPECT_EQ(QString("ZMR calculate"), box.windowTitle());
      EXPECT_EQ(text, box.text());
      EXPECT_EQ(QMessageBox::Critical, box.icon());
      EXPECT_EQ(1, box.buttons().size());
    });
    windows.ShowError(text);
    EXPECT_TRUE(seen_);
  }
}

}  // namespace
}  // namespace zmr::testing
